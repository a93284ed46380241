/*
 * Advances the clock once a frame and runs everything that depends on it in a fixed order. Timers
 * and transitions receive the new time before posted tasks run, then are updated on either side of
 * the frame event. Only the posted task list is guarded by the mutex.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>

namespace engine {

void Runtime::step() {
    ++_frame;
    if (_realNowMs)
        _timeMs = std::max(_timeMs, _realNowMs() - _realOffsetMs);
    else
        _timeMs = _baseMs + static_cast<double>(_frame - _baseFrame) * kFrameMs;
    _timers.setClock(_timeMs);
    _transitions.setClock(_timeMs);
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(_postMutex);
        // Swapping lets tasks run without the lock, so a task may post another; that one waits for
        // the next step.
        tasks.swap(_posted);
    }
    // Each runs guarded: one that throws is reported and the frame goes on.
    for (auto& t : tasks) _events.runGuarded(t);
    _timers.update(_timeMs);
    _events.dispatchGuarded(Json{{"name", "enterFrame"}, {"frame", _frame}, {"time", _timeMs}});
    _transitions.update(_timeMs);
}

void Runtime::useRealClock(std::function<double()> nowMs) {
    if (!nowMs) return useSteppedClock();
    // With the runtime at 500 and nowMs at 10500 the offset is 10000, so time continues from 500.
    _realOffsetMs = nowMs() - _timeMs;
    _realNowMs = std::move(nowMs);
}

void Runtime::useSteppedClock() {
    _realNowMs = nullptr;
    // Rebasing keeps time already passed from being recomputed as whole frames.
    _baseMs = _timeMs;
    _baseFrame = _frame;
}

void Runtime::post(std::function<void()> task) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(task));
}

void Runtime::resetForTesting() {
    {
        std::lock_guard lock(_postMutex);
        _posted.clear();
    }
    // Ids keep counting, so an id kept from before never names a new listener or timer.
    _events.clear();
    _timers.cancelAll();
    _timers.setAllowIterationsWithinFrame(false);
    _timers.setClock(0);
    _transitions = Transitions();
    _transitions.setClock(0);
    _timeMs = 0;
    _frame = 0;
    _realNowMs = nullptr;
    _realOffsetMs = 0;
    _baseMs = 0;
    _baseFrame = 0;
}

Runtime& runtime() {
    static Runtime r;
    return r;
}

}  // namespace engine
