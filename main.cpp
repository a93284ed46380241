#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/demo_scene.h"
#include "engine/display/display.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = engine::app::parseCommandLine(args);
    if (!options) return 2;
    if (!engine::app::applyOptions(*options)) return 1;
    int status = 0;
    {
        engine::app::Application app(*options);
        if (!app.start()) return 1;
        // Until the framework starts here, the engine shows its demo scene.
        engine::app::buildDemoScene(*engine::display::Display::current().stage());
        status = app.run();
    }
    SDL_Quit();
    return status;
}
