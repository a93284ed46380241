/*
 * Applies window mode, title, size and cursor visibility through SDL and remembers the last
 * accepted request of each. Setters store the value before they look for a window; mode(), title()
 * and size() ask SDL when there is one and fall back on the stored value otherwise. One shared
 * instance holds this state, and setSize() also reconfigures the display so that layout and window
 * agree.
 */
#include "engine/system/window_control.h"

#include <SDL.h>

#include "engine/display/display.h"
#include "engine/log.h"

namespace engine::system {

std::optional<WindowMode> windowModeForName(std::string_view name) {
    if (name == "normal") return WindowMode::Normal;
    if (name == "fullscreen") return WindowMode::Fullscreen;
    if (name == "maximized" || name == "maximised") return WindowMode::Maximized;
    return std::nullopt;
}

std::string_view windowModeName(WindowMode mode) {
    switch (mode) {
        case WindowMode::Fullscreen:
            return "fullscreen";
        case WindowMode::Maximized:
            return "maximized";
        default:
            return "normal";
    }
}

WindowControl& WindowControl::instance() {
    static WindowControl control;
    return control;
}

bool WindowControl::setMode(WindowMode mode) {
    _mode = mode;
    if (!_window) return false;
    // Only the full-screen call reports failure; maximising and restoring return nothing, so ok
    // does not cover them.
    bool ok = true;
    switch (mode) {
        case WindowMode::Fullscreen:
            ok = SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
            break;
        case WindowMode::Maximized:
            // Full screen is left first, then the window is made resizable, since SDL does not
            // maximise a window of fixed size.
            ok = SDL_SetWindowFullscreen(_window, 0) == 0;
            SDL_SetWindowResizable(_window, SDL_TRUE);
            SDL_MaximizeWindow(_window);
            break;
        case WindowMode::Normal:
            ok = SDL_SetWindowFullscreen(_window, 0) == 0;
            SDL_RestoreWindow(_window);
            break;
    }
    if (!ok) engine::print(std::string("System error: cannot change the window mode: ") + SDL_GetError());
    return ok;
}

WindowMode WindowControl::mode() const {
    if (!_window) return _mode;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test also holds for the full screen
    // that setMode() asks for.
    if (flags & SDL_WINDOW_FULLSCREEN) return WindowMode::Fullscreen;
    if (flags & SDL_WINDOW_MAXIMIZED) return WindowMode::Maximized;
    // Some drivers (offscreen) do not report maximising; keep what was asked for.
    return _mode == WindowMode::Maximized ? WindowMode::Maximized : WindowMode::Normal;
}

bool WindowControl::setTitle(std::string_view title) {
    _title = std::string(title);
    if (!_window) return false;
    SDL_SetWindowTitle(_window, _title.c_str());
    return true;
}

std::string WindowControl::title() const {
    return _window ? std::string(SDL_GetWindowTitle(_window)) : _title;
}

bool WindowControl::setSize(int width, int height) {
    // A refused size leaves the remembered one as it was.
    if (width < 1 || height < 1) return false;
    _size = {width, height};
    if (!_window) return false;
    SDL_SetWindowSize(_window, width, height);
    // The content area follows at once: whatever is laid out before the resize event comes round
    // (the HUD, at start-up from a stored size) must see the new one.
    int pixelWidth = 0, pixelHeight = 0;
    // The drawable size is in pixels, not screen units: at a display scale of two, 800 by 600 can
    // give 1600 by 1200.
    SDL_GL_GetDrawableSize(_window, &pixelWidth, &pixelHeight);
    if (pixelWidth > 0 && pixelHeight > 0) display::Display::current().configure(pixelWidth, pixelHeight);
    return true;
}

std::pair<int, int> WindowControl::size() const {
    if (!_window) return _size;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

bool WindowControl::setCursorVisible(bool visible) {
    _cursorVisible = visible;
    // The cursor belongs to SDL's video subsystem, so this asks whether that runs, not whether a
    // window is set.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE) >= 0;
}

}  // namespace engine::system
