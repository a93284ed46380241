#pragma once

union SDL_Event;

namespace engine::system {

// The app passes every SDL event here first. Window and application events become "system"
// events on engine::runtime().events() ({"name": "system", "type": "applicationSuspend" |
// "applicationResume" | "applicationExit"}); text, editing and editing keys go to the focused
// TextInput. Returns true when the event was used up (the app then passes it no further).
bool handleSdlEvent(const SDL_Event& event);

// Asks the app to end: dispatches "applicationExit" once and sets exitRequested, which the app's
// loop checks. A quit from the window does the same.
void requestExit();
bool exitRequested();
// Tests: neither suspended nor exiting, as at start.
void resetForTesting();

}  // namespace engine::system
