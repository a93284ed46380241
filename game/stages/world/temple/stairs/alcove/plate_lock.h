#pragma once

#include <string_view>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/stage.h"

// What the stairs alcove and its sliding-plate lock share: the lock's flags, which both read.
namespace plate_lock {

inline constexpr const char* kLock = "world-temple-stairs-alcove-puzzle";
inline constexpr const char* kAlcove = "world-temple-stairs-alcove";

inline bool plateReplaced(const Stage& stage) {
    return rooms::isSet(stage.getFlag("plateReplaced", kLock));
}

// The missing plate back in the lock, put in from either view: the flag is the lock's own even
// when the alcove writes it, so rooms::putBack (own namespace) serves the lock alone.
inline void putPlateBack(Stage& stage, std::string_view propId) {
    stage.setFlag("plateReplaced", true, kLock);
    stage.showProp(propId);
    rooms::useUp("plate");
    rooms::play("temple-stoneHit");
}

}  // namespace plate_lock
