#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/property_target.h"
#include "engine/runtime/transitions.h"

namespace pockle {

// The runtime's value transitions under names. A name stands for at most one transition:
// starting one under a name in use cancels the old one. A finished transition stays registered
// (get still finds it, count counts it) until its name is cancelled, replaced or removed, so
// callers test get to see whether their animation was started.
class TransitionLibrary {
  public:
    using Target = std::shared_ptr<engine::PropertyTarget>;

    static TransitionLibrary& instance();

    void init();
    // kind "to" or "from"; another kind starts nothing and answers "". An empty name gets a
    // generated one ("transition" and a number). Answers the name ("" when nothing started).
    std::string newTransition(const Target& target, engine::TransitionParams params,
                              std::string_view kind = "to", std::string_view name = {});
    std::string to(const Target& target, engine::TransitionParams params, std::string_view name = {});
    std::string from(const Target& target, engine::TransitionParams params, std::string_view name = {});

    // A name: the transition registered under it, nothing when the name is not registered.
    // A name with raw true: the runtime's transitions tagged with that text (registry untouched).
    // A handle: that transition. None: every registered transition.
    void pause(std::string_view name, bool raw = false);
    void pause(engine::TransitionId handle);
    void pause();
    void resume(std::string_view name, bool raw = false);
    void resume(engine::TransitionId handle);
    void resume();
    // By name the name is removed too; raw and handle cancels leave the registry alone;
    // none cancels every registered transition and empties the registry.
    void cancel(std::string_view name, bool raw = false);
    void cancel(engine::TransitionId handle);
    void cancel();
    // Forgets a name (or every name) without cancelling.
    void remove(std::string_view name);
    void remove();
    std::optional<engine::TransitionId> get(std::string_view name) const;
    std::size_t count() const { return _registry.size(); }
    void destroy();

  private:
    std::map<std::string, engine::TransitionId, std::less<>> _registry;
};

}  // namespace pockle
