/*
 * Sets the desktop window's mode, title and size at construction and switches the mode later on
 * request. Mode changes go through setMode, which updates the remembered name, the engine's window
 * control and the settings together, so callers should not set the engine's mode beside it.
 */
#include "kivo/stage/window.h"

#include <string>

#include "engine/system/window_control.h"
#include "kivo/core/config.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"

using engine::system::WindowControl;

namespace {

std::string currentWindowMode() {
    return std::string(engine::system::windowModeName(WindowControl::instance().mode()));
}

void setWindowSize(double width, double height) {
    WindowControl::instance().setSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

Window::Window() : _config(readGameConfig("window")) {
    std::string configured = configText(_config, "mode");
    if (!configured.empty()) setMode(configured);
    // A Steam build opens windowed until the player has accepted full screen.
    if (Pockle.Device.isSteam() && !truthy(Pockle.Settings.get("windowFullscreenForced")))
        setMode(Mode::Normal);

    Json stored = Pockle.Settings.get("windowMode");
    if (stored.is_string() && !stored.get<std::string>().empty()) {
        setMode(stored.get<std::string>());
    } else {
        Pockle.Settings.set("windowMode", currentWindowMode());
    }

    std::string title = configText(_config, "text");
    if (!title.empty()) WindowControl::instance().setTitle(title);

    auto size = _config.find("size");
    if (size != _config.end()) {
        // Takes either [1280, 720] or an object with width 1280 and height 720; another shape
        // leaves the size as it is.
        if (size->is_array() && size->size() >= 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
            setWindowSize((*size)[0].get<double>(), (*size)[1].get<double>());
        } else if (size->is_object() && size->contains("width") && size->contains("height") &&
                   (*size)["width"].is_number() && (*size)["height"].is_number()) {
            setWindowSize((*size)["width"].get<double>(), (*size)["height"].get<double>());
        }
    }

    // Read after the configured size so that the player's stored size replaces it, and used only
    // when both numbers are there.
    Json w = Pockle.Settings.get("windowWidth");
    Json h = Pockle.Settings.get("windowHeight");
    if (w.is_number() && h.is_number()) setWindowSize(w.get<double>(), h.get<double>());
}

std::string Window::getMode() const {
    // The name last asked for wins; before that the configured name answers, and without one the
    // engine's present mode.
    if (_mode) return *_mode;
    return configText(_config, "mode", currentWindowMode());
}

void Window::setMode(std::string_view mode) {
    if (mode.empty()) return;
    _mode = std::string(mode);
    // Choosing another mode withdraws the acceptance of full screen, which the constructor tests
    // on Steam.
    if (mode != Mode::FullScreen) Pockle.Settings.set("windowFullscreenForced", false);
    if (auto m = engine::system::windowModeForName(mode)) WindowControl::instance().setMode(*m);
    Pockle.Settings.set("windowMode", std::string(mode));
}

void Window::toggleFullScreen() {
    if (isFullScreen())
        setNormal();
    else
        setFullScreen();
}
