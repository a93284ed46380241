#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/json.h"

namespace engine {

using TimerId = std::uint64_t;

// One-shot and repeating timers on the runtime clock. A timer fires in the first frame whose
// time reaches its due time; its listener gets {name: "timer", source: id, count, time}.
class Timers {
  public:
    using Listener = std::function<void(const Json& event)>;

    // iterations: 1 fires once; 0 or a negative number repeats until cancelled.
    TimerId performWithDelay(double delayMs, Listener listener, int iterations = 1);
    // Each answers the milliseconds left to the next firing, or nullopt for an unknown, finished
    // or cancelled timer (or, for pause/resume, one already in that state).
    std::optional<double> pause(TimerId id);
    std::optional<double> resume(TimerId id);
    std::optional<double> cancel(TimerId id);
    void pauseAll();
    void resumeAll();
    void cancelAll();
    bool isActive(TimerId id) const;  // exists, not finished, not cancelled
    bool isPaused(TimerId id) const;
    std::size_t count() const;

    // Off by default: a repeating timer fires at most once a frame. On, a timer whose delay is
    // shorter than a frame fires as many times as its delay fits into the frame.
    void setAllowIterationsWithinFrame(bool allow) { _allowIterationsWithinFrame = allow; }
    bool allowIterationsWithinFrame() const { return _allowIterationsWithinFrame; }

    // The time new timers count from; the runtime sets it at the start of each frame, so a timer
    // made in a posted task counts from that frame's time.
    void setClock(double nowMs) { _now = nowMs; }
    // Called by the runtime once per frame with its clock.
    void update(double nowMs);

  private:
    struct Timer {
        TimerId id;
        double delay;
        double due;
        int iterations;  // <= 0 forever
        int count = 0;
        Listener listener;
        bool paused = false;
        double remainingWhenPaused = 0;
        bool dead = false;
    };
    Timer* find(TimerId id);
    const Timer* find(TimerId id) const;
    std::vector<Timer> _timers;
    TimerId _nextId = 1;
    double _now = 0;
    bool _allowIterationsWithinFrame = false;
};

}  // namespace engine
