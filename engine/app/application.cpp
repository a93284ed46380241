#include "engine/app/application.h"

#include <SDL2/SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/gl_window.h"
#include "engine/display/display.h"
#include "engine/display/fonts.h"
#include "engine/input/input_events.h"
#include "engine/log.h"
#include "engine/platform/profile.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/runtime.h"

namespace engine::app {

Application::Application(Options options) : _options(std::move(options)) {}

Application::~Application() {
    if (_realClock) runtime().useSteppedClock();
    input().stopControllers();
    display::Display::current().setRenderer(nullptr);
    display::Fonts::instance().closeAll();
    _window.reset();
}

bool Application::start() {
#if defined(__GLIBC__)
    // The software renderer's threads and the picture decoders would each keep a heap of their
    // own, most of it idle; one shared heap keeps a room's memory to what it holds.
    mallopt(M_ARENA_MAX, 1);
#endif
    _window = GlWindow::open("Skelmira", _options.width, _options.height, _options.headless);
    if (!_window) return false;
    int w = 0, h = 0;
    _window->drawableSize(w, h);
    display::Display::current().configure(w, h);
    display::Display::current().setRenderer(&_window->renderer());
    // Nobody sees a headless window, and nothing reads it: a screenshot draws the stage afresh
    // into a target of its own, as every capture does. Leaving its drawing out saves most of the
    // software renderer's work a frame; the frame is still built and its offscreen passes run.
    _window->renderer().setDrawsScreen(!_options.headless);
    input().startControllers(InputEvents::defaultMappingFiles());
    if (!_options.headless && !_realClock) {
        // A normal run keeps real time: a slow frame gives a delta above one frame, so pictures,
        // timers and transitions keep pace with the sound. Headless runs stay stepped.
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        runtime().useRealClock(
            [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq; });
        _realClock = true;
    }
    if (!_options.inputFile.empty()) {
        if (onInputFile)
            onInputFile(_options.inputFile);
        else
            print("Input: no input handler yet; " + _options.inputFile + " is not played");
    }
    return true;
}

void Application::handleEvents() {
    _events.poll();
    _events.deliver([this](const SDL_Event& e) {
        if (e.type == SDL_QUIT) _quit = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            int w = 0, h = 0;
            _window->drawableSize(w, h);
            display::Display::current().configure(w, h);
        }
        if (onSdlEvent) runtime().events().runGuarded([&] { onSdlEvent(e); });
    });
}

bool Application::frame() {
    if (_quit || !_window) return false;
    handleEvents();
    if (_quit) return false;
    if (beforeStep) runtime().events().runGuarded(beforeStep);
    runtime().step();
    ++_frames;
    display::Display::current().render();
    if (_frames == _options.screenshotFrame) {
        if (display::Display::current().saveScreen(_options.screenshotFile))
            print("Screenshot saved: " + _options.screenshotFile);
        else
            _status = 1;
    }
    _window->swap();
    if (_options.frames >= 0 && _frames >= _options.frames) _quit = true;
    return !_quit;
}

int Application::run() {
    if (!_window && !start()) return 1;
    if (_options.frames == 0) return _status;
    const double frameMs = Runtime::kFrameMs;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    while (!_quit) {
        if (_options.headless) {
            frame();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) * 1000.0 / static_cast<double>(freq);
        last = now;
        if (owed < frameMs) {
            SDL_Delay(static_cast<Uint32>(std::max(0.0, frameMs - owed - 0.5)));
            continue;
        }
        // The clock is real, so a late frame needs no catching up: after a stall start afresh.
        owed -= frameMs;
        if (owed > frameMs) owed = 0;
        frame();
    }
    if (_options.screenshotFrame > _frames) {
        print("Screenshot: the run ended at frame " + std::to_string(_frames) + " before frame " +
              std::to_string(_options.screenshotFrame));
        _status = 1;
    }
    return _status;
}

}  // namespace engine::app
