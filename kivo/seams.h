#pragma once

#include <memory>

#include "kivo/cursor_seam.h"
#include "kivo/display_seam.h"
#include "kivo/error_seam.h"
#include "kivo/input_seam.h"
#include "kivo/services_seam.h"
#include "kivo/splash_seam.h"
#include "kivo/system_seam.h"
#include "kivo/terminal_seam.h"

// The one place where the core meets libraries that have not landed yet. Each accessor gives
// the stand-in; when a library lands, its seam's bodies forward to it (or the core calls the
// library directly and the seam goes). Tests replace a seam with set*.
class Seams {
  public:
    static Seams& instance();

    InputSeam& input() { return *_input; }
    CursorSeam& cursor() { return *_cursor; }
    TerminalSeam& terminal() { return *_terminal; }
    DisplaySeam& display() { return *_display; }
    SystemSeam& system() { return *_system; }
    ErrorSeam& error() { return *_error; }
    ServicesSeam& services() { return *_services; }
    SplashSeam& splash() { return *_splash; }

    void setInput(std::unique_ptr<InputSeam> s) { _input = std::move(s); }
    void setCursor(std::unique_ptr<CursorSeam> s) { _cursor = std::move(s); }
    void setTerminal(std::unique_ptr<TerminalSeam> s) { _terminal = std::move(s); }
    void setDisplay(std::unique_ptr<DisplaySeam> s) { _display = std::move(s); }
    void setSystem(std::unique_ptr<SystemSeam> s) { _system = std::move(s); }
    void setError(std::unique_ptr<ErrorSeam> s) { _error = std::move(s); }
    void setServices(std::unique_ptr<ServicesSeam> s) { _services = std::move(s); }
    void setSplash(std::unique_ptr<SplashSeam> s) { _splash = std::move(s); }

  private:
    Seams();
    std::unique_ptr<InputSeam> _input;
    std::unique_ptr<CursorSeam> _cursor;
    std::unique_ptr<TerminalSeam> _terminal;
    std::unique_ptr<DisplaySeam> _display;
    std::unique_ptr<SystemSeam> _system;
    std::unique_ptr<ErrorSeam> _error;
    std::unique_ptr<ServicesSeam> _services;
    std::unique_ptr<SplashSeam> _splash;
};

inline Seams& seams() {
    return Seams::instance();
}
