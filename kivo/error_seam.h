#pragma once

#include <functional>
#include <optional>

#include "engine/json.h"

// Stand-in for Pockle.Error until that library lands: the start-up options and the per-frame
// guard. An exception escaping guarded work prints one line and the game goes on.
class ErrorSeam {
public:
    using Callback = std::function<std::optional<Json>(const Json& event)>;

    virtual ~ErrorSeam() = default;

    virtual void init(const Json& options, Callback onError);
    // false when the work raised.
    virtual bool runGuarded(const std::function<void()>& work);

    const Json& options() const { return _options; }
    const Callback& callback() const { return _callback; }

private:
    Json _options = Json::object();
    Callback _callback;
};
