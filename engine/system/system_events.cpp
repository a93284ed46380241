/*
 * Turns SDL's quit, background and window events into "system" events and hands the rest to the
 * focused TextInput. Two process-wide flags record what has already been announced, so minimizing
 * and then hiding a window sends a single applicationSuspend. The exit flag stays set until
 * resetForTesting.
 */
#include "engine/system/system_events.h"

#include <SDL.h>

#include <string_view>

#include "engine/json.h"
#include "engine/runtime/runtime.h"
#include "engine/system/text_input.h"

namespace engine::system {

namespace {

struct State {
    bool suspended = false;
    bool exiting = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void resetForTesting() {
    state() = State{};
}

namespace {

void dispatchSystem(std::string_view type) {
    engine::runtime().events().dispatchEvent(Json{{"name", "system"}, {"type", type}});
}

void suspend() {
    if (state().suspended) return;
    // Set before dispatching, so a listener already sees the new state and a nested call sends
    // nothing twice.
    state().suspended = true;
    dispatchSystem("applicationSuspend");
}

void resume() {
    // The first "shown" event of a new window ends here, since nothing was suspended.
    if (!state().suspended) return;
    state().suspended = false;
    dispatchSystem("applicationResume");
}

}  // namespace

void requestExit() {
    if (state().exiting) return;
    // Set first, so listeners find exitRequested true and may call requestExit again without a
    // loop.
    state().exiting = true;
    dispatchSystem("applicationExit");
}

bool exitRequested() {
    return state().exiting;
}

bool handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            requestExit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            suspend();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    suspend();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    resume();
                    break;
                default:
                    break;
            }
            return false;  // the display may still want resizes and the like
        default:
            // False when no input has the focus.
            return TextInput::routeSdlEvent(event);
    }
}

}  // namespace engine::system
