#pragma once

#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/subsystem.h"

// Attribution analytics hook: reads game/config/analytics.cfg and listens to the framework
// event without acting on it. The attribution SDK is not on this platform, so postInit starts
// nothing.
class Analytics : public Subsystem {
  public:
    Analytics();
    ~Analytics() override;

    const Json& config() const { return _config; }

  private:
    Json _config;
    engine::ListenerId _listener = 0;
};
