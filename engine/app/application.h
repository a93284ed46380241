#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/command_line.h"
#include "engine/input/frame_events.h"

union SDL_Event;

namespace engine::app {

class GlWindow;

// The window and the frame loop: 60 frames a second, each `engine::runtime().step()` and then
// drawing the display. A normal run puts the runtime on the real clock from start() until the
// application is destroyed; headless runs keep the stepped clock and step as fast as frames
// compute.
class Application {
  public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Every SDL event, after the loop's own handling of quit and window size (input goes here).
    std::function<void(const SDL_Event&)> onSdlEvent;
    // Just before each runtime step (scripted input for the coming frame goes in here).
    std::function<void()> beforeStep;
    // Called once by start() with the --input file.
    std::function<void(const std::string& path)> onInputFile;

    // Opens the window (offscreen when headless or without a display) and lays the display out.
    // false (one line) when no GL context can be made.
    bool start();
    // Runs frames until quit() or the --frames count; returns the exit code.
    int run();
    // One frame: events, the runtime step, drawing, the screenshot when due. false once done.
    bool frame();
    void quit() { _quit = true; }

    const Options& options() const { return _options; }
    long framesRun() const { return _frames; }
    GlWindow* window() const { return _window.get(); }

  private:
    void handleEvents();
    Options _options;
    std::unique_ptr<GlWindow> _window;
    FrameEvents _events;
    bool _quit = false;
    bool _realClock = false;
    long _frames = 0;
    int _status = 0;
};

}  // namespace engine::app
