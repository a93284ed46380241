#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// The engine's key names: "a".."z", "0".."9", "space", "enter", "escape", "tab", "deleteBack",
// "deleteForward", "up", "down", "left", "right", "leftShift", "rightShift", "leftCtrl",
// "rightCtrl", "leftAlt", "rightAlt", "leftCommand", "rightCommand", "f1".."f12", "home", "end",
// "pageUp", "pageDown", "insert", "back" (the system back key), "menu", punctuation as its
// character ("-", "=", "[", "]", "\\", ";", "'", ",", ".", "/", "`") and "numPad0".."numPad9",
// "numPadEnter", "numPad+", "numPad-", "numPad*", "numPad/", "numPad.". "" for any other key.
std::string keyNameForSdlKey(SDL_Keycode key);

// Controller buttons, reported as keys of the controller's device: "buttonA", "buttonB",
// "buttonX", "buttonY", "buttonSelect" (back/view/minus), "buttonStart", "buttonMode" (guide),
// "leftJoystickButton", "rightJoystickButton", "leftShoulderButton1", "rightShoulderButton1",
// the d-pad as "up", "down", "left", "right", and "buttonMisc1", "buttonPaddle1".."buttonPaddle4",
// "buttonTouchpad". The triggers, besides their axes, press "leftShoulderButton2" and
// "rightShoulderButton2" past half way. "" for anything else.
std::string controllerButtonName(SDL_GameControllerButton button);

// Axis numbers are SDL's axis plus one: 1 "leftX", 2 "leftY", 3 "rightX", 4 "rightY",
// 5 "leftTrigger", 6 "rightTrigger". "" for any other number.
std::string controllerAxisName(int axisNumber);

}  // namespace engine
