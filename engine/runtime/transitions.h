#pragma once

#include <cstdint>

namespace engine {

using TransitionId = std::uint64_t;

// Value transitions of numeric properties of a PropertyTarget, with easing curves.
// (Filled in by the runtime work; the runtime calls update once per frame.)
class Transitions {
public:
    void update(double nowMs);
};

}  // namespace engine
