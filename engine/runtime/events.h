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

    // Calls the listeners of event["name"] in the order they were added and stops at the first
    // that returns true, returning true then. A listener removed during the dispatch is not
    // called; one added during it is called from the next dispatch on.
    bool dispatchEvent(const Json& event);

    std::size_t listenerCount(std::string_view name) const;
    // Every live listener, whatever its name.
    std::size_t listenerCount() const;
    // The event name of every live listener, in the order they were added.
    std::vector<std::string> listenerNames() const;
    void clear();

  private:
    struct Entry {
        ListenerId id;
        std::string name;
        Listener listener;
        bool removed = false;
    };
    std::vector<Entry> _entries;
    ListenerId _nextId = 1;
    int _dispatchDepth = 0;
};

}  // namespace engine
