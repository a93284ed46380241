#pragma once

#include <functional>

#include "engine/json.h"

// Stand-in for the splash kit until it is built: it calls the phase listener through all six
// phases at once and is never active.
class SplashSeam {
  public:
    using Listener = std::function<void(const Json& event)>;

    virtual ~SplashSeam() = default;

    virtual void build(Listener listener);
    virtual bool isActive() const { return false; }
};
