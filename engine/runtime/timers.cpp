/*
 * Keeps timers in a list in creation order and fires the due ones when the frame clock is passed
 * to the update. Cancelling or finishing only marks a timer dead, and the update erases dead ones
 * at its end, so listeners can cancel freely while it runs. Pausing stores the time left, and
 * resuming turns it back into a due time.
 */
#include "engine/runtime/timers.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Dues are sums of frame lengths and the clock is a product; without slack a timer of exactly one
// frame would now and then slip a frame.
constexpr double kSlackMs = 1e-6;
}  // namespace

TimerId Timers::performWithDelay(double delayMs, Listener listener, int iterations) {
    TimerId id = _nextId++;
    delayMs = std::max(0.0, delayMs);
    _timers.push_back(Timer{id, delayMs, _now + delayMs, iterations, 0, std::move(listener)});
    return id;
}

Timers::Timer* Timers::find(TimerId id) {
    for (auto& t : _timers)
        if (t.id == id && !t.dead) return &t;
    return nullptr;
}

const Timers::Timer* Timers::find(TimerId id) const {
    for (const auto& t : _timers)
        if (t.id == id && !t.dead) return &t;
    return nullptr;
}

std::optional<double> Timers::pause(TimerId id) {
    Timer* t = find(id);
    if (!t || t->paused) return std::nullopt;
    t->paused = true;
    // An overdue timer stores 0 and so is due at once when resumed.
    t->remainingWhenPaused = std::max(0.0, t->due - _now);
    return t->remainingWhenPaused;
}

std::optional<double> Timers::resume(TimerId id) {
    Timer* t = find(id);
    if (!t || !t->paused) return std::nullopt;
    t->paused = false;
    t->due = _now + t->remainingWhenPaused;
    return t->remainingWhenPaused;
}

std::optional<double> Timers::cancel(TimerId id) {
    Timer* t = find(id);
    if (!t) return std::nullopt;
    double left = t->paused ? t->remainingWhenPaused : std::max(0.0, t->due - _now);
    // Marked, not erased, because a listener may call this while the update is walking its ids.
    t->dead = true;
    return left;
}

void Timers::pauseAll() {
    for (auto& t : _timers)
        if (!t.dead) pause(t.id);
}

void Timers::resumeAll() {
    for (auto& t : _timers)
        if (!t.dead) resume(t.id);
}

void Timers::cancelAll() {
    for (auto& t : _timers) t.dead = true;
}

bool Timers::isActive(TimerId id) const {
    return find(id) != nullptr;
}

bool Timers::isPaused(TimerId id) const {
    const Timer* t = find(id);
    return t && t->paused;
}

std::size_t Timers::count() const {
    return static_cast<std::size_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const Timer& t) { return !t.dead; }));
}

void Timers::update(double nowMs) {
    _now = nowMs;
    // Snapshot the ids: listeners start and cancel timers.
    std::vector<TimerId> ids;
    for (const auto& t : _timers)
        if (!t.dead && !t.paused && t.due <= _now + kSlackMs) ids.push_back(t.id);
    for (TimerId id : ids) {
        for (;;) {
            // Looked up afresh on each pass: the last listener may have cancelled or paused this
            // timer, or moved the vector's storage.
            Timer* t = find(id);
            if (!t || t->paused || t->due > _now + kSlackMs) break;
            t->count += 1;
            bool last = t->iterations > 0 && t->count >= t->iterations;
            // State changes before the listener runs, so a last firing already counts as inactive
            // inside it. The next due time builds on the old one, so late frames add no drift:
            // with delay 5, dues 5, 10 and 15 can all fire at 16.7 when repeats are allowed. The 1
            // ms minimum lets that loop end for a zero delay.
            if (last)
                t->dead = true;
            else
                t->due += std::max(t->delay, 1.0);
            Json event = {{"name", "timer"}, {"source", id}, {"count", t->count}, {"time", _now}};
            Listener l = t->listener;  // the vector may grow while it runs
            // A listener that throws is reported and the other timers still fire.
            if (l) runtime().events().runGuarded([&] { l(event); });
            if (!_allowIterationsWithinFrame) break;
        }
    }
    std::erase_if(_timers, [](const Timer& t) { return t.dead; });
}

}  // namespace engine
