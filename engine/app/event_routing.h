#pragma once

union SDL_Event;

namespace engine::app {

// Where the game loop sends each SDL event: the system first (it takes quit and suspend, and the
// keys of a focused text field), then input (mouse, touch, keys, controllers and their hot-plug).
void routeSdlEvent(const SDL_Event& event);

}  // namespace engine::app
