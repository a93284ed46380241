#pragma once

#include <string>
#include <string_view>

// The window and system switches the framework asks for. Window mode, title, size and the
// system mouse cursor go to the engine's window control; multitouch and the status bar have no
// engine service on these platforms yet, so they are only recorded.
class SystemSeam {
  public:
    virtual ~SystemSeam() = default;

    virtual std::string windowMode() const;
    virtual void setWindowMode(std::string_view mode);
    virtual void setWindowTitle(std::string_view title);
    virtual void setWindowSize(double width, double height);
    virtual void setMouseCursorVisible(bool visible);
    virtual bool isMouseCursorVisible() const;
    virtual void setMultitouch(bool on) { _multitouch = on; }
    virtual void setStatusBarHidden(bool hidden) { _statusBarHidden = hidden; }

    bool multitouch() const { return _multitouch; }
    bool statusBarHidden() const { return _statusBarHidden; }

  private:
    bool _multitouch = false;
    bool _statusBarHidden = false;
};
