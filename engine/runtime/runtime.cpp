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
    // Each runs guarded: one that throws is reported and the frame goes on.
    for (auto& t : tasks) _events.runGuarded(t);
    _timers.update(_timeMs);
    _events.dispatchGuarded(Json{{"name", "enterFrame"}, {"frame", _frame}, {"time", _timeMs}});
    _transitions.update(_timeMs);
}

void Runtime::post(std::function<void()> task) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(task));
}

Runtime& runtime() {
    static Runtime r;
    return r;
}

}  // namespace engine
