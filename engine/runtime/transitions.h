#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/runtime/easing.h"
#include "engine/runtime/property_target.h"

namespace engine {

using TransitionId = std::uint64_t;

// What one transition animates and how.
struct TransitionParams {
    double time = 500;   // ms; 0 jumps to the end values at the first update after the delay
    double delay = 0;    // ms before the transition starts
    std::string easing;  // by name (see easing.h); empty is linear
    // Property name and its end value ("to") or start value ("from"). Properties the target
    // lacks, or whose value is not a number, are skipped.
    std::vector<std::pair<std::string, double>> values;
    std::function<void()> onStart;     // once, when the delay has passed
    std::function<void()> onComplete;  // once, after the end values are set
    std::function<void()> onCancel;    // once, when cancelled before completing
    std::string tag;

    // time, delay, easing (also under "transition"), tag; every other numeric key is a property.
    static TransitionParams fromJson(const Json& record);
};

// Value transitions of numeric properties of a PropertyTarget, timed by the runtime clock.
// Targets are held weakly: a target that is gone ends its transition at the next update without
// any callback. Callbacks may start, pause and cancel transitions, their own included; a
// transition started inside a callback is first advanced at the next update.
class Transitions {
  public:
    // 0 (and nothing started) for a null target.
    TransitionId to(const std::shared_ptr<PropertyTarget>& target, TransitionParams params);
    // Sets the given values at once and animates back to the values the target had.
    TransitionId from(const std::shared_ptr<PropertyTarget>& target, TransitionParams params);

    // false for an unknown, finished or cancelled transition, or one already in that state.
    bool pause(TransitionId id);
    bool resume(TransitionId id);
    bool cancel(TransitionId id);
    // Each answers how many transitions it changed.
    std::size_t pauseTag(std::string_view tag);
    std::size_t resumeTag(std::string_view tag);
    std::size_t cancelTag(std::string_view tag);
    std::size_t pauseTarget(const std::shared_ptr<PropertyTarget>& target);
    std::size_t resumeTarget(const std::shared_ptr<PropertyTarget>& target);
    std::size_t cancelTarget(const std::shared_ptr<PropertyTarget>& target);
    void pauseAll();
    void resumeAll();
    void cancelAll();

    bool isActive(TransitionId id) const;  // started or waiting, not finished, not cancelled
    bool isPaused(TransitionId id) const;
    std::size_t count() const;

    // The time new transitions start from; the runtime sets it at the start of each frame, so a
    // transition made during a frame starts at that frame's time.
    void setClock(double nowMs) { _now = nowMs; }
    // Called by the runtime once per frame with its clock.
    void update(double nowMs);

  private:
    struct Entry {
        TransitionId id = 0;
        std::weak_ptr<PropertyTarget> target;
        TransitionParams params;
        easing::Function ease = &easing::linear;
        std::vector<std::string> names;
        std::vector<double> starts;
        std::vector<double> ends;
        bool fromKind = false;
        bool started = false;
        bool paused = false;
        bool done = false;
        double startTime = 0;
        double pausedAt = 0;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    TransitionId add(const std::shared_ptr<PropertyTarget>& target, TransitionParams params, bool fromKind);
    EntryPtr find(TransitionId id) const;
    void advance(const EntryPtr& e);
    std::vector<EntryPtr> live() const;
    bool pauseEntry(Entry& e);
    bool resumeEntry(Entry& e);
    bool cancelEntry(const EntryPtr& e);
    static bool sameTarget(const Entry& e, const std::shared_ptr<PropertyTarget>& target);
    static void apply(Entry& e, PropertyTarget& target, double progress);

    std::vector<EntryPtr> _entries;
    TransitionId _nextId = 1;
    double _now = 0;
};

}  // namespace engine
