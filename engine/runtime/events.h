#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace engine {

using ListenerId = std::uint64_t;

// The application-wide event dispatcher. An event is a JSON record whose "name" picks the
// listeners: "enterFrame", "touch", "tap", "key" (keyboard and controller buttons), "mouse",
// "axis", "inputDeviceStatus" (see engine/input/input_events.h), "system", or any custom name
// (the framework's "kivo", "button", ...).
class EventDispatcher {
  public:
    using Listener = std::function<bool(const Json& event)>;

    ListenerId addEventListener(std::string_view name, Listener listener);
    // false when the id is unknown (already removed).
    bool removeEventListener(ListenerId id);

    // The framework's event: a broadcast that every subsystem must hear, so no answer stops it.
    static constexpr std::string_view kFrameworkEvent = "kivo";

    // Calls the listeners of event["name"] in the order they were added and stops at the first
    // that returns true, returning true then (kFrameworkEvent goes on to every listener and gives
    // true when any answered true). A listener removed during the dispatch is not
    // called; one added during it is called from the next dispatch on. An exception from a
    // listener leaves through here with the dispatcher intact.
    bool dispatchEvent(const Json& event);
    // As dispatchEvent, but each listener runs through runGuarded: one that throws is reported,
    // counts as answering false, and the listeners after it still hear the event. The frame loop
    // dispatches this way.
    bool dispatchGuarded(const Json& event);

    // Runs work; an exception escaping it is dispatched here as the platform's error event
    // {name "unhandledError", message, stackTrace}. A listener answering true has handled it;
    // without one, one line "Error: <message>" is printed. Either way the caller goes on. false
    // when work threw.
    bool runGuarded(const std::function<void()>& work);

    std::size_t listenerCount(std::string_view name) const;
    // Every live listener, whatever its name.
    std::size_t listenerCount() const;
    // The event name of every live listener, in the order they were added.
    std::vector<std::string> listenerNames() const;
    void clear();

  private:
    bool dispatch(const Json& event, bool guarded);
    void prune();
    struct Entry {
        ListenerId id;
        std::string name;
        Listener listener;
        bool removed = false;
    };
    // Sorted by id; removed entries stay (marked) until pruned.
    std::vector<Entry> _entries;
    std::size_t _removedEntries = 0;
    ListenerId _nextId = 1;
    int _dispatchDepth = 0;
};

}  // namespace engine
