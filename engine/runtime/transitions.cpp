/*
 * Animates numeric properties of targets from start to end values along an easing curve, driven by
 * the frame clock. Adding a transition makes a shared entry; each update advances the live
 * entries, applies their values and then erases the finished ones. Bulk operations and updates
 * walk a snapshot of shared pointers, so callbacks can add or cancel transitions during the walk.
 * Targets are held weakly, and a transition whose target is gone ends without a callback.
 */
#include "engine/runtime/transitions.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Start times are sums and the clock a product of frame lengths; the slack keeps a transition of
// whole frames from ending one frame late.
constexpr double kSlackMs = 1e-6;
}  // namespace

TransitionParams TransitionParams::fromJson(const Json& record) {
    TransitionParams p;
    // Anything but an object gives the default parameters.
    if (!record.is_object()) return p;
    for (const auto& [key, value] : record.items()) {
        if (key == "time" && value.is_number()) {
            p.time = value.get<double>();
        } else if (key == "delay" && value.is_number()) {
            p.delay = value.get<double>();
        } else if ((key == "easing" || key == "transition") && value.is_string()) {
            p.easing = value.get<std::string>();
        } else if (key == "tag" && value.is_string()) {
            p.tag = value.get<std::string>();
        } else if (key != "time" && key != "delay" && key != "easing" && key != "transition" &&
                   key != "tag" && value.is_number()) {
            // Any other numeric key names a property to animate. A reserved key with a value of
            // the wrong kind is ignored, never treated as a property.
            p.values.emplace_back(key, value.get<double>());
        }
    }
    return p;
}

TransitionId Transitions::to(const std::shared_ptr<PropertyTarget>& target, TransitionParams params) {
    return add(target, std::move(params), false);
}

TransitionId Transitions::from(const std::shared_ptr<PropertyTarget>& target, TransitionParams params) {
    return add(target, std::move(params), true);
}

TransitionId Transitions::add(const std::shared_ptr<PropertyTarget>& target, TransitionParams params,
                              bool fromKind) {
    if (!target) {
        print("Transition error: no target to animate");
        // 0 stands for no transition; nothing was added.
        return 0;
    }
    auto e = std::make_shared<Entry>();
    e->id = _nextId++;
    e->target = target;
    e->fromKind = fromKind;
    if (!params.easing.empty()) {
        if (auto f = easing::byName(params.easing)) {
            // Without a known easing name the entry keeps the curve it was created with.
            e->ease = f;
        } else {
            print("Transition error: unknown easing \"" + params.easing + "\", using linear");
        }
    }
    // A negative delay counts as none.
    e->startTime = _now + std::max(0.0, params.delay);
    for (const auto& [name, value] : params.values) {
        if (fromKind) {
            // The values the target has now are where it ends.
            Json current = target->get(name);
            if (!current.is_number()) continue;
            // The start value is set right away, even when a delay follows. A property that is not
            // a number or refuses the value is left out.
            if (!target->set(name, Json(value))) continue;
            e->names.push_back(name);
            e->starts.push_back(value);
            e->ends.push_back(current.get<double>());
        } else {
            // starts stays empty here; it is filled when the transition begins, after any delay.
            e->names.push_back(name);
            e->ends.push_back(value);
        }
    }
    // Moved only after the loop above has read the values.
    e->params = std::move(params);
    _entries.push_back(e);
    return e->id;
}

Transitions::EntryPtr Transitions::find(TransitionId id) const {
    for (const auto& e : _entries)
        if (e->id == id && !e->done) return e;
    return nullptr;
}

std::vector<Transitions::EntryPtr> Transitions::live() const {
    // The copied pointers keep entries alive and the loop valid if a callback grows the list.
    std::vector<EntryPtr> out;
    for (const auto& e : _entries)
        if (!e->done) out.push_back(e);
    return out;
}

bool Transitions::sameTarget(const Entry& e, const std::shared_ptr<PropertyTarget>& target) {
    // Compares ownership, which works on a weak pointer without locking it. A null or expired
    // target matches nothing.
    return target && !e.target.owner_before(target) && !target.owner_before(e.target) && !e.target.expired();
}

bool Transitions::pauseEntry(Entry& e) {
    if (e.done || e.paused) return false;
    e.paused = true;
    e.pausedAt = _now;
    return true;
}

bool Transitions::resumeEntry(Entry& e) {
    if (e.done || !e.paused) return false;
    e.paused = false;
    // The pause does not count towards the delay or the running time.
    e.startTime += _now - e.pausedAt;
    return true;
}

bool Transitions::cancelEntry(const EntryPtr& e) {
    if (e->done) return false;
    // Set before the callback, so cancelling again from inside it returns false and cannot call it
    // twice.
    e->done = true;
    // Copy: the callback may start transitions and so grow the list.
    auto onCancel = e->params.onCancel;
    if (onCancel) onCancel();
    return true;
}

bool Transitions::pause(TransitionId id) {
    auto e = find(id);
    return e && pauseEntry(*e);
}

bool Transitions::resume(TransitionId id) {
    auto e = find(id);
    return e && resumeEntry(*e);
}

bool Transitions::cancel(TransitionId id) {
    auto e = find(id);
    return e && cancelEntry(e);
}

std::size_t Transitions::pauseTag(std::string_view tag) {
    std::size_t n = 0;
    for (const auto& e : live())
        if (e->params.tag == tag && pauseEntry(*e)) ++n;
    return n;
}

std::size_t Transitions::resumeTag(std::string_view tag) {
    std::size_t n = 0;
    for (const auto& e : live())
        if (e->params.tag == tag && resumeEntry(*e)) ++n;
    return n;
}

std::size_t Transitions::cancelTag(std::string_view tag) {
    std::size_t n = 0;
    // An entry that an earlier onCancel already cancelled is still in the snapshot, but
    // cancelEntry refuses it and it is not counted.
    for (const auto& e : live())
        if (e->params.tag == tag && cancelEntry(e)) ++n;
    return n;
}

std::size_t Transitions::pauseTarget(const std::shared_ptr<PropertyTarget>& target) {
    std::size_t n = 0;
    for (const auto& e : live())
        if (sameTarget(*e, target) && pauseEntry(*e)) ++n;
    return n;
}

std::size_t Transitions::resumeTarget(const std::shared_ptr<PropertyTarget>& target) {
    std::size_t n = 0;
    for (const auto& e : live())
        if (sameTarget(*e, target) && resumeEntry(*e)) ++n;
    return n;
}

std::size_t Transitions::cancelTarget(const std::shared_ptr<PropertyTarget>& target) {
    std::size_t n = 0;
    for (const auto& e : live())
        if (sameTarget(*e, target) && cancelEntry(e)) ++n;
    return n;
}

void Transitions::pauseAll() {
    for (const auto& e : live()) pauseEntry(*e);
}

void Transitions::resumeAll() {
    for (const auto& e : live()) resumeEntry(*e);
}

void Transitions::cancelAll() {
    // Transitions started by an onCancel are not in the snapshot and survive.
    for (const auto& e : live()) cancelEntry(e);
}

bool Transitions::isActive(TransitionId id) const {
    return find(id) != nullptr;
}

bool Transitions::isPaused(TransitionId id) const {
    auto e = find(id);
    return e && e->paused;
}

std::size_t Transitions::count() const {
    return live().size();
}

void Transitions::apply(Entry& e, PropertyTarget& target, double progress) {
    // Eased progress may go outside 0..1, so values can overshoot: from 100 to 200, an eased 1.1
    // gives 210.
    double eased = e.ease(progress);
    for (std::size_t i = 0; i < e.names.size(); ++i) {
        // Exact end values at the end, whatever rounding the curve did.
        double v = progress >= 1 ? e.ends[i] : e.starts[i] + (e.ends[i] - e.starts[i]) * eased;
        target.set(e.names[i], Json(v));
    }
}

void Transitions::update(double nowMs) {
    _now = nowMs;
    // A snapshot: callbacks add and cancel transitions while we run.
    for (const auto& e : live()) {
        // A callback that throws is reported and the other transitions go on.
        runtime().events().runGuarded([&] { advance(e); });
    }
    // Erased only after the walk; until then queries skip entries by their done mark.
    std::erase_if(_entries, [](const EntryPtr& e) { return e->done; });
}

void Transitions::advance(const EntryPtr& e) {
    if (e->done || e->paused) return;
    // The lock keeps the target alive through the callbacks below, even if they drop its last
    // other owner.
    auto target = e->target.lock();
    if (!target) {
        e->done = true;
        return;
    }
    if (_now + kSlackMs < e->startTime) return;
    if (!e->started) {
        // Set first, so an onStart that throws or pauses the transition is not called a second
        // time.
        e->started = true;
        if (!e->fromKind) {
            std::vector<std::string> names;
            std::vector<double> ends;
            for (std::size_t i = 0; i < e->names.size(); ++i) {
                // Start values are read now, not when the transition was added, so it continues
                // from wherever the property stands after the delay.
                Json current = target->get(e->names[i]);
                // Names, starts and ends are matched by index, so a property without a number is
                // dropped from all three.
                if (!current.is_number()) continue;
                names.push_back(e->names[i]);
                ends.push_back(e->ends[i]);
                e->starts.push_back(current.get<double>());
            }
            e->names = std::move(names);
            e->ends = std::move(ends);
        }
        auto onStart = e->params.onStart;
        if (onStart) onStart();
        // onStart may have cancelled or paused this transition; no value is applied then.
        if (e->done || e->paused) return;
    }
    double elapsed = _now - e->startTime;
    // A time of zero or less finishes in its first active frame. Otherwise 250 ms into 1000 gives
    // 0.25, and the slack counts a tiny shortfall at the end as complete.
    double progress = e->params.time <= 0 || elapsed + kSlackMs >= e->params.time
                          ? 1.0
                          : std::clamp(elapsed / e->params.time, 0.0, 1.0);
    apply(*e, *target, progress);
    if (progress >= 1) {
        // Marked before the callback, so onComplete sees it as inactive, and cancelling by tag or
        // target there does not also call its onCancel.
        e->done = true;
        auto onComplete = e->params.onComplete;
        if (onComplete) onComplete();
    }
}

}  // namespace engine
