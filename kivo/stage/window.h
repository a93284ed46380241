/*
 * Declares the window subsystem, whose mode shortcuts all end in setMode, while isFullScreen
 * compares the name that getMode returns.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The desktop window's mode, title and size, from game/config/window.cfg and the settings.
class Window : public Subsystem {
  public:
    struct Mode {
        static constexpr const char* Normal = "normal";
        static constexpr const char* FullScreen = "fullscreen";
    };

    Window();

    std::string getMode() const;
    void setMode(std::string_view mode);
    void setFullScreen() { setMode(Mode::FullScreen); }
    void setNormal() { setMode(Mode::Normal); }
    void toggleFullScreen();
    bool isFullScreen() const { return getMode() == Mode::FullScreen; }

  private:
    Json _config;
    // Empty until setMode has been given a name, which lets getMode tell a request from a default.
    std::optional<std::string> _mode;
};
