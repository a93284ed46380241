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
    // Ids are handed out rising and entries only appended, so the list stays sorted by id.
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, ListenerId wanted) { return e.id < wanted; });
    if (it == _entries.end() || it->id != id || it->removed) return false;
    it->removed = true;
    ++_removedEntries;
    if (_dispatchDepth == 0) {
        // What the listener holds goes now; its entry goes once many have gone, so a stage
        // removing its thousand props is not a thousand shifts of the whole list.
        it->listener = nullptr;
        if (_removedEntries * 2 > _entries.size()) prune();
    }
    return true;
}

void EventDispatcher::prune() {
    std::erase_if(_entries, [](const Entry& x) { return x.removed; });
    _removedEntries = 0;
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
    // Positions are stable while any dispatch runs: entries are only marked removed then, and
    // new ones go after them. Looking each listener up again by id made a broadcast to n
    // listeners cost n squared.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed && _entries[i].name == name) positions.push_back(i);
    // Restores the depth and prunes removed entries however the dispatch ends, a throwing
    // listener included.
    struct Depth {
        EventDispatcher& d;
        explicit Depth(EventDispatcher& dispatcher) : d(dispatcher) { ++d._dispatchDepth; }
        ~Depth() {
            if (--d._dispatchDepth == 0 && d._removedEntries > 0) d.prune();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this);
    const bool broadcast = name == kFrameworkEvent;
    bool handled = false;
    for (std::size_t at : positions) {
        if (_entries[at].removed) continue;
        Listener copy = _entries[at].listener;  // the entry may move if a listener adds another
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
        for (auto& e : _entries)
            if (!e.removed) {
                e.removed = true;
                ++_removedEntries;
            }
    } else {
        _entries.clear();
        _removedEntries = 0;
    }
}

}  // namespace engine
