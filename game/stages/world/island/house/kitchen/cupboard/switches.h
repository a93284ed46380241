#pragma once

#include <algorithm>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace kitchen {

inline constexpr const char* kPuzzle = "world-island-house-kitchen-cupboard-puzzle";

// The switches as the stored attempt has them: flipped ones drawn, the rest at rest.
inline std::vector<int> restoreSwitches(Stage& stage) {
    const std::vector<int> flipped = rooms::intList(stage.getFlag("currentSequence", kPuzzle));
    for (Prop* s : stage.getProps("switch")) {
        const bool on = std::find(flipped.begin(), flipped.end(), rooms::indexOf(*s)) != flipped.end();
        s->setProperty("isFlipped", on);
        rooms::setAlpha(*s, on ? 1 : 0.01);
    }
    return flipped;
}

}  // namespace kitchen
