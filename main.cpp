#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/demo_scene.h"
#include "engine/app/event_routing.h"
#include "engine/app/gl_window.h"
#include "engine/app/media_demo.h"
#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/input/input_script.h"
#include "engine/runtime/runtime.h"
#include "engine/system/system_events.h"
#include "engine/system/window_control.h"
#include "kivo/core/entry.h"

namespace {

// Window points to content units, through the letterboxed content area.
std::pair<double, double> windowToContent(SDL_Window* window, double wx, double wy) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    const auto& area = engine::display::Display::current().area();
    double px = wx * pw / std::max(ww, 1);
    double py = wy * ph / std::max(wh, 1);
    return {(px - area.offsetX) / area.scaleX, (py - area.offsetY) / area.scaleY};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = engine::app::parseCommandLine(args);
    if (!options) return 2;
    if (!engine::app::applyOptions(*options)) return 1;
    int status = 0;
    {
        engine::app::Application app(*options);
        std::unique_ptr<engine::InputScript> script;
        bool scriptMissing = false;
        app.onInputFile = [&](const std::string& path) {
            script = std::make_unique<engine::InputScript>();
            // A run without its script would test nothing; load has printed why.
            if (!script->load(path)) scriptMissing = true;
        };
        app.beforeStep = [&] {
            if (engine::system::exitRequested()) app.quit();
            if (script) script->update(engine::runtime().frame() + 1);
        };
        app.onSdlEvent = engine::app::routeSdlEvent;
        if (!app.start() || scriptMissing) return 1;
        SDL_Window* window = app.window()->window();
        engine::system::WindowControl::instance().setWindow(window);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        engine::input().setWindowSize(w, h);
        engine::input().setContentTransform(
            [window](double x, double y) { return windowToContent(window, x, y); });
        std::optional<engine::app::MediaDemo> mediaDemo;
        auto& stage = *engine::display::Display::current().stage();
        if (options->demo == "engine") {
            engine::app::buildDemoScene(stage);
        } else if (options->demo == "media") {
            mediaDemo = engine::app::buildMediaDemo(stage);
        } else {
            // The entry does one thing: it loads the core, which starts the game.
            loadCore();
        }
        status = app.run();
    }
    SDL_Quit();
    return status;
}
