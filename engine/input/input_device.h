#pragma once

#include <string>

#include "engine/json.h"

namespace engine {

// One connected input device as listeners see it in an event's "device" record.
struct InputDevice {
    std::string descriptor{};   // "Gamepad 1", "Keyboard": unique while connected
    std::string displayName{};  // the controller's own name, e.g. "Pro Controller"
    std::string type{};         // "gamepad", "keyboard"
    int playerNumber = 0;       // 1 and up; 0 none
    int instanceId = -1;        // the SDL joystick instance, -1 for injected devices

    // {descriptor, displayName, type, playerNumber (only when there is one)}
    Json toJson() const;
};

}  // namespace engine
