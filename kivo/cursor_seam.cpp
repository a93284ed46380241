/*
 * Records the cursor's state without drawing anything; visible, enabled and sleeping are
 * independent flags, so changing one leaves the others alone.
 */
#include "kivo/cursor_seam.h"

void CursorSeam::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
}
void CursorSeam::update(double) {}
void CursorSeam::show() {
    _visible = true;
}
void CursorSeam::hide() {
    _visible = false;
}
void CursorSeam::enable() {
    _enabled = true;
}
void CursorSeam::disable() {
    _enabled = false;
}

void CursorSeam::setPosition(double x, double y, bool wake) {
    _x = x;
    _y = y;
    // Without wake, the position still changes.
    if (wake) _sleeping = false;
}

void CursorSeam::sleep(bool) {
    _sleeping = true;
}
