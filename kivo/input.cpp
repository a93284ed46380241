#include "kivo/input.h"

#include "kivo/config.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"

Input::Input() {
    // Until the input configuration is read here, a click at least acts as "interact".
    if (Pockle.Input.getAction("interact") == std::vector<std::string>{"interact"})
        Pockle.Input.registerAction("interact", std::string(Pockle.Input.MouseButton.Primary));
}

void Input::enable() {
    _disabled = false;
    if (!settingOn("cursorDisabled") && !settingOn("debugTrailerModeEnabled")) Pockle.Cursor.enable();
}

void Input::disable() {
    Pockle.Cursor.disable();
    Pockle.Cursor.hide();
    _disabled = true;
}
