/*
 * Forwards window and cursor requests to the engine's single window control, keeping no copy, so
 * reads show the engine's present state.
 */
#include "kivo/system_seam.h"

#include "engine/system/window_control.h"

using engine::system::WindowControl;

std::string SystemSeam::windowMode() const {
    return std::string(engine::system::windowModeName(WindowControl::instance().mode()));
}

void SystemSeam::setWindowMode(std::string_view mode) {
    // A name the engine does not know gives no mode, and the window stays as it is.
    if (auto m = engine::system::windowModeForName(mode)) WindowControl::instance().setMode(*m);
}

void SystemSeam::setWindowTitle(std::string_view title) {
    WindowControl::instance().setTitle(title);
}

void SystemSeam::setWindowSize(double width, double height) {
    // Fractions are cut: 1280.9 becomes 1280.
    WindowControl::instance().setSize(static_cast<int>(width), static_cast<int>(height));
}

void SystemSeam::setMouseCursorVisible(bool visible) {
    WindowControl::instance().setCursorVisible(visible);
}

bool SystemSeam::isMouseCursorVisible() const {
    return WindowControl::instance().cursorVisible();
}
