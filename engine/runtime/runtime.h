#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "engine/runtime/transitions.h"

namespace engine {

// The frame clock and what hangs off it. Time comes only from here. Stepped by default (one
// nominal frame a step: --headless and the tests, so runs are deterministic); a normal run reads
// the real clock at each step, so a slow frame advances timers, transitions and video as far as
// the sound has played.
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
    // {name, frame, time}; transitions advance. Every task, timer listener, frame listener and
    // transition callback runs guarded (EventDispatcher::runGuarded): one that throws is reported
    // and the rest of the frame goes on.
    void step();

    // Each step from now on reads nowMs (any monotonic clock in milliseconds); the clock goes on
    // from where it stands, never backwards.
    void useRealClock(std::function<double()> nowMs);
    // One nominal frame a step again, from where the clock stands.
    void useSteppedClock();
    bool usesRealClock() const { return static_cast<bool>(_realNowMs); }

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
    // Stepped: time = _baseMs + (frame - _baseFrame) frames, a product so whole frames stay exact.
    double _baseMs = 0;
    std::uint64_t _baseFrame = 0;
    std::function<double()> _realNowMs;
    double _realOffsetMs = 0;  // real clock minus runtime clock at the switch
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
};

// The process-wide runtime.
Runtime& runtime();

}  // namespace engine
