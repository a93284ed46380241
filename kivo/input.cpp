#include "kivo/input.h"

#include "kivo/config.h"
#include "kivo/seams.h"

void Input::enable() {
    _disabled = false;
    if (!settingOn("cursorDisabled") && !settingOn("debugTrailerModeEnabled")) seams().cursor().enable();
}

void Input::disable() {
    seams().cursor().disable();
    seams().cursor().hide();
    _disabled = true;
}
