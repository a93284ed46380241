/*
 * A true result from the system handler ends the routing, so input never sees that event.
 */
#include "engine/app/event_routing.h"

#include <SDL2/SDL.h>

#include "engine/input/input_events.h"
#include "engine/system/system_events.h"

namespace engine::app {

void routeSdlEvent(const SDL_Event& event) {
    if (engine::system::handleSdlEvent(event)) return;
    engine::input().handleSdlEvent(event);
}

}  // namespace engine::app
