/*
 * Applies the window's mode, title and size when built, and handles later mode changes. The
 * configured size is set first and a stored width and height override it. setMode() both applies a
 * mode to the system window and writes it to the settings.
 */
#include "kivo/window.h"

#include "kivo/config.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/seams.h"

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
        // With no mode stored, the system's current one is recorded without being applied again.
        Pockle.Settings.set("windowMode", seams().system().windowMode());
    }

    std::string title = configText(_config, "text");
    if (!title.empty()) seams().system().setWindowTitle(title);

    auto size = _config.find("size");
    if (size != _config.end()) {
        // Either [1280, 720] or an object with a numeric width and height; other shapes are
        // ignored.
        if (size->is_array() && size->size() >= 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
            seams().system().setWindowSize((*size)[0].get<double>(), (*size)[1].get<double>());
        } else if (size->is_object() && size->contains("width") && size->contains("height") &&
                   (*size)["width"].is_number() && (*size)["height"].is_number()) {
            seams().system().setWindowSize((*size)["width"].get<double>(), (*size)["height"].get<double>());
        }
    }

    Json w = Pockle.Settings.get("windowWidth");
    Json h = Pockle.Settings.get("windowHeight");
    // A stored width without a height, or the reverse, changes nothing.
    if (w.is_number() && h.is_number()) seams().system().setWindowSize(w.get<double>(), h.get<double>());
}

// Until setMode() has run, the configured mode answers, and failing that the system's.
std::string Window::getMode() const {
    if (_mode) return *_mode;
    return configText(_config, "mode", seams().system().windowMode());
}

void Window::setMode(std::string_view mode) {
    if (mode.empty()) return;
    _mode = std::string(mode);
    // A mode other than full screen clears this flag, so a later Window on Steam chooses Normal;
    // full screen leaves it as it is.
    if (mode != Mode::FullScreen) Pockle.Settings.set("windowFullscreenForced", false);
    seams().system().setWindowMode(mode);
    Pockle.Settings.set("windowMode", std::string(mode));
}

// The mode held before full screen is not remembered: leaving it calls setNormal() whatever came
// first.
void Window::toggleFullScreen() {
    if (isFullScreen())
        setNormal();
    else
        setFullScreen();
}
