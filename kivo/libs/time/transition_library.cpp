/*
 * Maps names to the runtime's transition ids and passes the work on to the runtime. to and from
 * both go through newTransition, which frees the name, starts the transition and records its id.
 * The other calls reach a transition by registered name, by the runtime's own tag, or by handle,
 * and the last two bypass the registry. Entries are not dropped when a transition ends.
 */
#include "kivo/libs/time/transition_library.h"

#include "engine/runtime/runtime.h"
#include "kivo/libs/time/generated_name.h"

namespace pockle {

namespace {
engine::Transitions& transitions() {
    return engine::runtime().transitions();
}
}  // namespace

TransitionLibrary& TransitionLibrary::instance() {
    static TransitionLibrary library;
    return library;
}

void TransitionLibrary::init() {
    // Drops the names without cancelling, unlike destroy: transitions already started go on,
    // reachable by handle or tag but no longer by name.
    _registry.clear();
}

std::string TransitionLibrary::newTransition(const Target& target, engine::TransitionParams params,
                                             std::string_view kind, std::string_view name) {
    // Tested before the cancel below, so an unknown kind leaves the transition already under that
    // name untouched.
    if (kind != "to" && kind != "from") return {};
    std::string key =
        name.empty()
            ? generateFreeName("transition", [this](const std::string& n) { return _registry.contains(n); })
            : std::string(name);
    // Does nothing for a generated name, which was chosen because it is not registered. For a
    // given name the old transition is gone even if the new one then fails to start.
    cancel(key);
    engine::TransitionId id = kind == "to" ? transitions().to(target, std::move(params))
                                           : transitions().from(target, std::move(params));
    // An id of 0 means nothing was started. Leaving it out of the registry keeps get empty for
    // this name.
    if (id == 0) return {};
    _registry[key] = id;
    return key;
}

std::string TransitionLibrary::to(const Target& target, engine::TransitionParams params,
                                  std::string_view name) {
    return newTransition(target, std::move(params), "to", name);
}

std::string TransitionLibrary::from(const Target& target, engine::TransitionParams params,
                                    std::string_view name) {
    return newTransition(target, std::move(params), "from", name);
}

// An unregistered name must not fall through to "every transition": the chapter card pauses
// and resumes its fade names every frame, before some of them exist.
void TransitionLibrary::pause(std::string_view name, bool raw) {
    // Tags and registered names are separate: with raw set, a name that happens to be registered
    // is still looked up only as a tag.
    if (raw) {
        transitions().pauseTag(name);
    } else if (auto id = get(name)) {
        transitions().pause(*id);
    }
}

void TransitionLibrary::pause(engine::TransitionId handle) {
    transitions().pause(handle);
}

void TransitionLibrary::pause() {
    for (const auto& [name, id] : _registry) transitions().pause(id);
}

void TransitionLibrary::resume(std::string_view name, bool raw) {
    if (raw) {
        transitions().resumeTag(name);
    } else if (auto id = get(name)) {
        transitions().resume(*id);
    }
}

void TransitionLibrary::resume(engine::TransitionId handle) {
    transitions().resume(handle);
}

void TransitionLibrary::resume() {
    for (const auto& [name, id] : _registry) transitions().resume(id);
}

void TransitionLibrary::cancel(std::string_view name, bool raw) {
    if (raw) {
        transitions().cancelTag(name);
        return;
    }
    auto it = _registry.find(name);
    if (it == _registry.end()) return;
    engine::TransitionId id = it->second;
    // Forget first: an onCancel callback may start a transition under the same name.
    _registry.erase(it);
    transitions().cancel(id);
}

void TransitionLibrary::cancel(engine::TransitionId handle) {
    transitions().cancel(handle);
}

void TransitionLibrary::cancel() {
    auto all = std::move(_registry);
    // Emptied before the loop, so a transition that an onCancel callback starts is recorded in the
    // fresh registry and is not cancelled by this pass.
    _registry.clear();
    for (const auto& [name, id] : all) transitions().cancel(id);
}

void TransitionLibrary::remove(std::string_view name) {
    auto it = _registry.find(name);
    // The transition keeps running, and starting another under this name will no longer cancel it.
    if (it != _registry.end()) _registry.erase(it);
}

void TransitionLibrary::remove() {
    _registry.clear();
}

std::optional<engine::TransitionId> TransitionLibrary::get(std::string_view name) const {
    auto it = _registry.find(name);
    if (it == _registry.end()) return std::nullopt;
    return it->second;
}

void TransitionLibrary::destroy() {
    cancel();
}

}  // namespace pockle
