#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/timers.h"

namespace pockle {

// The runtime's timers under names. A name stands for at most one timer: starting one under a
// name in use cancels the old one. A finished timer stays registered (get still finds it, a
// generated name never reuses it) until it is cancelled or replaced.
class TimerLibrary {
  public:
    static TimerLibrary& instance();

    // Stops whatever an earlier owner left under a name: its callbacks may reach an owner gone.
    void init();
    // iterations as the runtime's timers (1 once, 0 or less forever). An empty name gets a
    // generated one ("timer" and a number). Answers the name.
    std::string performWithDelay(double delayMs, engine::Timers::Listener listener, int iterations = 1,
                                 std::string_view name = {});
    // By name: nothing when the name is not registered. Without a name: every registered timer
    // (cancel also empties the registry; pause and resume leave it alone).
    void cancel(std::string_view name);
    void cancel();
    // One timer an owner started: stopped by its id, and the name freed only while it still
    // stands for that timer (a later owner may have cleared the names or taken this one).
    void cancel(std::string_view name, engine::TimerId id);
    void pause(std::string_view name);
    void pause();
    void resume(std::string_view name);
    void resume();
    std::optional<engine::TimerId> get(std::string_view name) const;
    std::size_t count() const { return _registry.size(); }
    void allowInteratonsWithinFrame(bool allow);
    bool areInteratonsWithinFrameAllowed() const;
    void destroy();

  private:
    std::map<std::string, engine::TimerId, std::less<>> _registry;
};

}  // namespace pockle
