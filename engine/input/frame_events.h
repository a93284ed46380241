#pragma once

#include <SDL.h>

#include <deque>
#include <functional>

namespace engine {

// The system's events, handed to the game a frame at a time. A button, key or finger that
// changes twice in one frame (a touchpad tap, a quick click) would leave the frame's input
// state as it was before, and the game that reads that state once a frame would never see the
// press. So a frame takes events in order up to the second change of any one input; the rest
// wait, in order, for the next frame.
class FrameEvents {
  public:
    void push(const SDL_Event& event) { _pending.push_back(event); }
    // Takes what the system has queued.
    void poll();
    // Hands this frame's events to the handler, oldest first.
    void deliver(const std::function<void(const SDL_Event&)>& handler);
    bool empty() const { return _pending.empty(); }
    std::size_t size() const { return _pending.size(); }

  private:
    std::deque<SDL_Event> _pending;
};

}  // namespace engine
