#include "engine/runtime/runtime.h"

namespace engine {

void Runtime::step() {
    ++_frame;
    _timeMs = static_cast<double>(_frame) * kFrameMs;
    _timers.setClock(_timeMs);
    _transitions.setClock(_timeMs);
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(_postMutex);
        tasks.swap(_posted);
    }
    for (auto& t : tasks) t();
    _timers.update(_timeMs);
    _events.dispatchEvent(Json{{"name", "enterFrame"}, {"frame", _frame}, {"time", _timeMs}});
    _transitions.update(_timeMs);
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
}

Runtime& runtime() {
    static Runtime r;
    return r;
}

}  // namespace engine
