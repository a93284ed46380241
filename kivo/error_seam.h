#pragma once

#include <functional>
#include <optional>

#include "engine/json.h"

// The core's way to Pockle.Error: the start-up options and the per-frame guard. An exception
// escaping guarded work is recorded by the library and the game goes on. Tests may replace it.
class ErrorSeam {
  public:
    using Callback = std::function<std::optional<Json>(const Json& event)>;

    virtual ~ErrorSeam() = default;

    virtual void init(const Json& options, Callback onError);
    // false when the work raised.
    virtual bool runGuarded(const std::function<void()>& work);
};
