/*
 * Pushes two clicks, a key press with its release and a motion into one queue, and checks how
 * deliver spreads them over frames. One call hands out one frame's events in push order and leaves
 * the rest queued for the next call.
 */
#include "engine/input/frame_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SDL_Event mouseButtonEvent(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Only a second change of the same input waits; everything before it keeps its order and frame.
TEST(FrameEvents, OnlyASecondChangeOfOneInputWaitsForTheNextFrame) {
    engine::FrameEvents queue;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event keyDown{};
    keyDown.type = SDL_KEYDOWN;
    keyDown.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_Event keyUp = keyDown;
    keyUp.type = SDL_KEYUP;
    for (const SDL_Event& e : {mouseButtonEvent(true, 1, 1), keyDown, motion, mouseButtonEvent(false, 1, 1),
                               keyUp, mouseButtonEvent(true, 2, 2), mouseButtonEvent(false, 2, 2)})
        queue.push(e);
    std::vector<std::vector<Uint32>> frames;
    // The limit of ten frames ends the loop even when a deliver call takes nothing out of the
    // queue, so that shows as a failed comparison and not as a hang.
    while (!queue.empty() && frames.size() < 10) {
        frames.emplace_back();
        queue.deliver([&](const SDL_Event& e) { frames.back().push_back(e.type); });
    }
    // The button's release opens the second frame, and keyUp still fits behind it.
    EXPECT_EQ(frames, (std::vector<std::vector<Uint32>>{
                          {SDL_MOUSEBUTTONDOWN, SDL_KEYDOWN, SDL_MOUSEMOTION},
                          {SDL_MOUSEBUTTONUP, SDL_KEYUP},
                          {SDL_MOUSEBUTTONDOWN},
                          {SDL_MOUSEBUTTONUP},
                      }));
}

}  // namespace
