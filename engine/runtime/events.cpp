#include "engine/runtime/events.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime/backtrace.h"

namespace engine {

ListenerId EventDispatcher::addEventListener(std::string_view name, Listener listener) {
    ListenerId id = _nextId++;
    _entries.push_back({id, std::string(name), std::move(listener)});
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& e : _entries) {
        if (e.id == id && !e.removed) {
            e.removed = true;
            if (_dispatchDepth == 0) {
                std::erase_if(_entries, [](const Entry& x) { return x.removed; });
            }
            return true;
        }
    }
    return false;
}

bool EventDispatcher::dispatchEvent(const Json& event) {
    return dispatch(event, false);
}

bool EventDispatcher::dispatchGuarded(const Json& event) {
    return dispatch(event, true);
}

bool EventDispatcher::dispatch(const Json& event, bool guarded) {
    auto it = event.find("name");
    if (it == event.end() || !it->is_string()) return false;
    const std::string& name = it->get_ref<const std::string&>();
    // Ids, not positions: listeners may add or remove listeners while we run.
    std::vector<ListenerId> ids;
    for (const auto& e : _entries)
        if (!e.removed && e.name == name) ids.push_back(e.id);
    // Restores the depth and prunes removed entries however the dispatch ends, a throwing
    // listener included.
    struct Depth {
        EventDispatcher& d;
        explicit Depth(EventDispatcher& dispatcher) : d(dispatcher) { ++d._dispatchDepth; }
        ~Depth() {
            if (--d._dispatchDepth == 0) std::erase_if(d._entries, [](const Entry& x) { return x.removed; });
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this);
    const bool broadcast = name == kFrameworkEvent;
    bool handled = false;
    for (ListenerId id : ids) {
        auto found =
            std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
        if (found == _entries.end() || found->removed) continue;
        Listener copy = found->listener;  // the entry may move if a listener adds another
        bool answer = false;
        if (guarded)
            runGuarded([&] { answer = copy(event); });
        else
            answer = copy(event);
        if (answer) {
            handled = true;
            if (!broadcast) break;
        }
    }
    return handled;
}

bool EventDispatcher::runGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        Json error = errorEventForCurrentException();
        bool handled = false;
        try {
            handled = dispatchEvent(error);
        } catch (...) {
            // The reporter itself failed; the line below still tells.
        }
        if (!handled) print("Error: " + error.value("message", std::string()));
        return false;
    }
}

std::size_t EventDispatcher::listenerCount(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [&](const Entry& e) { return !e.removed && e.name == name; }));
}

std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; }));
}

std::vector<std::string> EventDispatcher::listenerNames() const {
    std::vector<std::string> names;
    for (const auto& e : _entries)
        if (!e.removed) names.push_back(e.name);
    return names;
}

void EventDispatcher::clear() {
    if (_dispatchDepth > 0) {
        for (auto& e : _entries) e.removed = true;
    } else {
        _entries.clear();
    }
}

}  // namespace engine
