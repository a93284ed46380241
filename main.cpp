#include <SDL2/SDL.h>

#include <charconv>
#include <cstdint>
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
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "engine/system/system_events.h"
#include "engine/system/window_control.h"
#include "kivo/core/entry.h"
#include "kivo/core/play_script.h"
#include "kivo/libs/utilities/epoch_clock.h"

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

// Takes "--seed N" out of the arguments; false (one line) when N is no whole number.
bool takeSeed(std::vector<std::string>& args, std::optional<std::int64_t>& seed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--seed") continue;
        std::int64_t value = 0;
        const std::string text = i + 1 < args.size() ? args[i + 1] : "";
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            engine::print("Command line error: --seed takes a whole number");
            return false;
        }
        seed = value;
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::int64_t> seed;
    if (!takeSeed(args, seed)) return 2;
    auto options = engine::app::parseCommandLine(args);
    if (!options) return 2;
    setRandomSeed(seed);
    if (!engine::app::applyOptions(*options)) return 1;
    // A headless run steps its frames; the wall clock that rooms read (a button's press time, a
    // save's stamp) steps with them, so a scripted run plays the same however fast it runs.
    if (options->headless) {
        const std::int64_t start = pockle::epochSeconds();
        pockle::setEpochSecondsForTesting(
            [start] { return start + static_cast<std::int64_t>(engine::runtime().timeMs() / 1000.0); });
    }
    int status = 0;
    {
        engine::app::Application app(*options);
        std::unique_ptr<engine::InputScript> script;
        std::unique_ptr<PlayScript> play;
        bool scriptMissing = false;
        app.onInputFile = [&](const std::string& path) {
            script = std::make_unique<engine::InputScript>();
            // A run without its script would test nothing; load has printed why.
            if (!script->load(path)) scriptMissing = true;
            play = std::make_unique<PlayScript>(*script);
            if (play->failed()) scriptMissing = true;
        };
        // Frames left once a play script has finished, before the run ends.
        int ending = -1;
        app.beforeStep = [&] {
            if (engine::system::exitRequested()) app.quit();
            const std::uint64_t frame = engine::runtime().frame() + 1;
            if (script) script->update(frame);
            if (!play || play->empty()) return;
            play->update(frame);
            if (play->failed()) {
                status = 1;
                app.quit();
            } else if (play->finished() && script->finished() && ending < 0) {
                ending = 2;
            }
            // The script's end is the player closing the game: it saves as a closed window does.
            if (ending == 0) {
                engine::system::requestExit();
                app.quit();
            }
            if (ending > 0) --ending;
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
        const int ran = app.run();
        if (status == 0) status = ran;
        // A walkthrough cut short by the frame ceiling has not passed; a run that takes a picture
        // at a frame is about that frame, not about the script's end.
        if (play && !play->empty() && !play->finished() && !play->failed() && status == 0 &&
            options->screenshotFrame < 0) {
            play->stop("the run ended (--frames) before the script did");
            status = 1;
        }
    }
    SDL_Quit();
    return status;
}
