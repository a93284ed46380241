/*
 * Keeps a map from names to the runtime's timer ids and forwards each request to the runtime's
 * timers. Calls by name look the id up first, and calls without a name walk the whole map. Nothing
 * here is told when a timer finishes, so entries leave the map only through cancelling or
 * replacement.
 */
#include "kivo/libs/time/timer_library.h"

#include "engine/runtime/runtime.h"
#include "kivo/libs/time/generated_name.h"

namespace pockle {

namespace {
engine::Timers& timers() {
    return engine::runtime().timers();
}
}  // namespace

TimerLibrary& TimerLibrary::instance() {
    static TimerLibrary library;
    return library;
}

void TimerLibrary::init() {
    cancel();
}

std::string TimerLibrary::performWithDelay(double delayMs, engine::Timers::Listener listener, int iterations,
                                           std::string_view name) {
    std::string key;
    if (name.empty()) {
        key = generateFreeName("timer", [this](const std::string& n) { return _registry.contains(n); });
    } else {
        key = std::string(name);
        // Has to come before the new id is stored: overwriting the entry would leave the old timer
        // running with no name to reach it.
        cancel(key);
    }
    _registry[key] = timers().performWithDelay(delayMs, std::move(listener), iterations);
    return key;
}

void TimerLibrary::cancel(std::string_view name) {
    auto it = _registry.find(name);
    if (it == _registry.end()) return;
    // The id is copied out because erasing the entry invalidates the iterator.
    engine::TimerId id = it->second;
    _registry.erase(it);
    timers().cancel(id);
}

void TimerLibrary::cancel(std::string_view name, engine::TimerId id) {
    // If "blink" was started as id 4 and now stands for id 9, cancelling "blink" with 4 stops
    // timer 4 and leaves the entry for 9 in place.
    if (auto it = _registry.find(name); it != _registry.end() && it->second == id) _registry.erase(it);
    timers().cancel(id);
}

void TimerLibrary::cancel() {
    // The entries move to a local map first, so the loop does not depend on the registry while
    // timers are being cancelled. The clear gives the moved-from map a definite empty state.
    auto all = std::move(_registry);
    _registry.clear();
    for (const auto& [name, id] : all) timers().cancel(id);
}

void TimerLibrary::pause(std::string_view name) {
    if (auto id = get(name)) timers().pause(*id);
}

void TimerLibrary::pause() {
    for (const auto& [name, id] : _registry) timers().pause(id);
}

void TimerLibrary::resume(std::string_view name) {
    if (auto id = get(name)) timers().resume(*id);
}

void TimerLibrary::resume() {
    for (const auto& [name, id] : _registry) timers().resume(id);
}

std::optional<engine::TimerId> TimerLibrary::get(std::string_view name) const {
    auto it = _registry.find(name);
    if (it == _registry.end()) return std::nullopt;
    return it->second;
}

void TimerLibrary::allowInteratonsWithinFrame(bool allow) {
    timers().setAllowIterationsWithinFrame(allow);
}

bool TimerLibrary::areInteratonsWithinFrameAllowed() const {
    return timers().allowIterationsWithinFrame();
}

void TimerLibrary::destroy() {
    cancel();
}

}  // namespace pockle
