#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "engine/runtime/transitions.h"

namespace engine {

// The fixed-step clock and what hangs off it. Time comes only from here, so a test steps it.
class Runtime {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

    EventDispatcher& events() { return _events; }
    Timers& timers() { return _timers; }
    Transitions& transitions() { return _transitions; }

    // One frame, in this order: the clock advances by one frame (timers and transitions started from here
    // on count from the new time); tasks posted from other threads
    // (network results, audio completions) run; due timers fire; "enterFrame" is dispatched with
    // {name, frame, time}; transitions advance.
    void step();

    double timeMs() const { return _timeMs; }
    std::uint64_t frame() const { return _frame; }

    // Safe from any thread; the task runs on the main thread at the start of the next step.
    void post(std::function<void()> task);

    // Tests: no listeners, timers, transitions or posted tasks, and the clock back at frame 0.
    void resetForTesting();

  private:
    EventDispatcher _events;
    Timers _timers;
    Transitions _transitions;
    double _timeMs = 0;
    std::uint64_t _frame = 0;
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
};

// The process-wide runtime.
Runtime& runtime();

}  // namespace engine
