#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Window;

namespace engine::system {

enum class WindowMode { Normal, Fullscreen, Maximized };

// "normal", "fullscreen", "maximized" (also "maximised"); nullopt for anything else.
std::optional<WindowMode> windowModeForName(std::string_view name);
std::string_view windowModeName(WindowMode mode);

// Window mode, title, size and the system cursor, through the SDL window the app hands over.
// Without a window (headless runs, tests) every setter only remembers its value and returns
// false, and the getters answer with what was remembered.
class WindowControl {
  public:
    static WindowControl& instance();

    // The app's window, or nullptr when it goes away. Not owned.
    void setWindow(SDL_Window* window) { _window = window; }
    // Tests: no window, the normal mode, no title or size, the cursor shown.
    void resetForTesting() { *this = WindowControl(); }
    SDL_Window* window() const { return _window; }

    bool setMode(WindowMode mode);
    WindowMode mode() const;

    bool setTitle(std::string_view title);
    std::string title() const;

    // Size in screen units; refuses sizes below 1.
    bool setSize(int width, int height);
    std::pair<int, int> size() const;

    // The system mouse cursor (the game may draw its own instead).
    bool setCursorVisible(bool visible);
    bool cursorVisible() const { return _cursorVisible; }

  private:
    SDL_Window* _window = nullptr;
    WindowMode _mode = WindowMode::Normal;
    std::string _title;
    std::pair<int, int> _size{0, 0};
    bool _cursorVisible = true;
};

}  // namespace engine::system
