#pragma once

#include <string_view>

#include "engine/json.h"

// What the core calls on every framework subsystem. Each subsystem overrides only the calls the
// core makes on it; the core never asks a subsystem for a call it is not named for, so the
// defaults here are never what a player sees. Answers of input and tap: true when taken.
class Subsystem {
  public:
    virtual ~Subsystem() = default;

    virtual void postInit() {}
    virtual void update(double /*delta*/) {}
    virtual bool input(const Json& /*event*/) { return false; }
    virtual bool tap(const Json& /*event*/) { return false; }
    virtual void button(const Json& /*event*/) {}
    virtual void onLoad(std::string_view /*slot*/) {}
    virtual void reset() {}
    virtual void destroy() {}
};
