/*
 * Feeds hand-built SDL events to handleSdlEvent and checks which "system" events then reach a
 * listener on the runtime. SystemEvents listens for the length of one test and keeps the type of
 * each event in order, so a test compares the whole sequence at its end. The exit tests need a
 * process in which no exit has been requested yet, because the request is remembered and announced
 * once.
 */
#include "engine/system/system_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"

namespace {

// The listener captures this, so the object must stay where it was built, and the destructor has
// to unregister it before types goes away.
struct SystemEvents {
    std::vector<std::string> types;
    engine::ListenerId id;
    SystemEvents() {
        id = engine::runtime().events().addEventListener("system", [this](const Json& e) {
            types.push_back(e["type"]);
            return false;
        });
    }
    ~SystemEvents() { engine::runtime().events().removeEventListener(id); }
};

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

SDL_Event plain(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace

// Eight events go in and four come out: minimized suspends and hidden adds nothing, restored
// resumes and shown adds nothing, then the background and foreground pair gives one more of each.
// The last restored finds the application already resumed.
TEST(SystemEventsMapping, WindowAndAppEventsBecomeSuspendAndResumeOnce) {
    SystemEvents seen;
    for (const auto& e : {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_HIDDEN),
                          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_SHOWN),
                          plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND),
                          windowEvent(SDL_WINDOWEVENT_RESIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)})
        engine::system::handleSdlEvent(e);
    EXPECT_EQ(seen.types, (std::vector<std::string>{"applicationSuspend", "applicationResume",
                                                    "applicationSuspend", "applicationResume"}));
}

TEST(SystemEventsMapping, QuitIsAnExitOnlyOnce) {
    SystemEvents seen;
    EXPECT_FALSE(engine::system::exitRequested());
    EXPECT_TRUE(engine::system::handleSdlEvent(plain(SDL_QUIT)));
    // The exit is already set here, so neither this call nor the second SDL_QUIT may add to
    // seen.types.
    engine::system::requestExit();
    engine::system::handleSdlEvent(plain(SDL_QUIT));
    EXPECT_TRUE(engine::system::exitRequested());
    EXPECT_EQ(seen.types, (std::vector<std::string>{"applicationExit"}));
}

TEST(SystemEventsMapping, RequestExitTellsListenersAndTheLoop) {
    SystemEvents seen;
    engine::system::requestExit();
    EXPECT_TRUE(engine::system::exitRequested());
    EXPECT_EQ(seen.types, (std::vector<std::string>{"applicationExit"}));
}

TEST(SystemEventsMapping, ResizesAreLeftForTheDisplay) {
    EXPECT_FALSE(engine::system::handleSdlEvent(windowEvent(SDL_WINDOWEVENT_RESIZED)));
}
