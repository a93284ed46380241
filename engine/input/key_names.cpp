/*
 * Fixed mappings turn SDL key codes, controller buttons and axis numbers into the engine's names,
 * with an empty string for whatever has none. Keys are matched against runs of consecutive codes
 * first, then against a table; buttons and axes use plain switches. The input script builds its
 * lists of accepted names by calling the key and button functions over SDL's ranges, so renaming
 * something here also changes what scripts may say.
 */
#include "engine/input/key_names.h"

#include <array>
#include <utility>

namespace engine {

std::string keyNameForSdlKey(SDL_Keycode key) {
    // SDL's codes for letters and digits are their ASCII characters, lower case for letters, so
    // the code itself is the name.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
    // F1 to F12 have consecutive codes, so the offset gives the number: SDLK_F3 is 2 past SDLK_F1
    // and becomes "f3".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
    // SDL places keypad 0 after keypad 9, not before 1, so it has its own row in the table.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "numPad" + std::to_string(key - SDLK_KP_1 + 1);
    // The size must equal the number of rows. Too small does not compile; too large adds rows with
    // code 0 and a null name, and code 0, which the script's name list does look up, would then
    // build a string from null.
    static const std::array<std::pair<SDL_Keycode, const char*>, 45> kNames{{
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "enter"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_TAB, "tab"},
        {SDLK_BACKSPACE, "deleteBack"},
        {SDLK_DELETE, "deleteForward"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_LSHIFT, "leftShift"},
        {SDLK_RSHIFT, "rightShift"},
        {SDLK_LCTRL, "leftCtrl"},
        {SDLK_RCTRL, "rightCtrl"},
        {SDLK_LALT, "leftAlt"},
        {SDLK_RALT, "rightAlt"},
        {SDLK_LGUI, "leftCommand"},
        {SDLK_RGUI, "rightCommand"},
        {SDLK_CAPSLOCK, "capsLock"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "pageUp"},
        {SDLK_PAGEDOWN, "pageDown"},
        {SDLK_INSERT, "insert"},
        {SDLK_AC_BACK, "back"},
        {SDLK_MENU, "menu"},
        {SDLK_APPLICATION, "menu"},
        {SDLK_MINUS, "-"},
        {SDLK_EQUALS, "="},
        {SDLK_LEFTBRACKET, "["},
        {SDLK_RIGHTBRACKET, "]"},
        {SDLK_BACKSLASH, "\\"},
        {SDLK_SEMICOLON, ";"},
        {SDLK_QUOTE, "'"},
        {SDLK_COMMA, ","},
        {SDLK_PERIOD, "."},
        {SDLK_SLASH, "/"},
        {SDLK_BACKQUOTE, "`"},
        {SDLK_KP_0, "numPad0"},
        {SDLK_KP_ENTER, "numPadEnter"},
        {SDLK_KP_PLUS, "numPad+"},
        {SDLK_KP_MINUS, "numPad-"},
        {SDLK_KP_MULTIPLY, "numPad*"},
        {SDLK_KP_DIVIDE, "numPad/"},
        {SDLK_KP_PERIOD, "numPad."},
    }};
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    return {};
}

std::string controllerButtonName(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "buttonA";
        case SDL_CONTROLLER_BUTTON_B:
            return "buttonB";
        case SDL_CONTROLLER_BUTTON_X:
            return "buttonX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "buttonY";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "buttonSelect";
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return "buttonMode";
        case SDL_CONTROLLER_BUTTON_START:
            return "buttonStart";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "leftJoystickButton";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rightJoystickButton";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftShoulderButton1";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightShoulderButton1";
        // The d-pad shares these four names with the arrow keys, so the name alone does not tell
        // them apart.
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        case SDL_CONTROLLER_BUTTON_MISC1:
            return "buttonMisc1";
        case SDL_CONTROLLER_BUTTON_PADDLE1:
            return "buttonPaddle1";
        case SDL_CONTROLLER_BUTTON_PADDLE2:
            return "buttonPaddle2";
        case SDL_CONTROLLER_BUTTON_PADDLE3:
            return "buttonPaddle3";
        case SDL_CONTROLLER_BUTTON_PADDLE4:
            return "buttonPaddle4";
        case SDL_CONTROLLER_BUTTON_TOUCHPAD:
            return "buttonTouchpad";
        default:
            return {};
    }
}

// Expects the number already raised by one. SDL's left trigger is 4 and must arrive as 5; passed
// as it is, it would be named "rightY", and SDL's axis 0 would get no name.
std::string controllerAxisName(int axisNumber) {
    switch (axisNumber) {
        case 1:
            return "leftX";
        case 2:
            return "leftY";
        case 3:
            return "rightX";
        case 4:
            return "rightY";
        case 5:
            return "leftTrigger";
        case 6:
            return "rightTrigger";
        default:
            return {};
    }
}

}  // namespace engine
