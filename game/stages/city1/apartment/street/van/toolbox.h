#pragma once

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

// The toolbox's rows of switches, seen in the van and on the panel itself: one lit switch a row.
namespace toolbox {

inline std::string rowFlag(int row) {
    return "button" + std::to_string(row) + "State";
}

inline int numberOf(const Json& value) {
    return value.is_number() ? value.get<int>() : 0;
}

// Lights the switch of that value in the row, and keeps it.
inline void updateButtonVisual(Stage& stage, int row, int state) {
    for (Prop* button : stage.getProps("button"))
        if (numberOf(button->getProperty("index")) == row)
            rooms::setAlpha(*button, numberOf(button->getProperty("value")) == state ? 1 : 0.01);
    stage.setFlag(rowFlag(row), state, street::kToolboxPuzzle);
}

// The row's kept switch, or one drawn from lowest to 3 the first time it is seen.
inline int rowState(const Stage& stage, int row, int lowest) {
    const Json kept = stage.getFlag(rowFlag(row), street::kToolboxPuzzle);
    if (kept.is_number() && numberOf(kept) >= 1 && numberOf(kept) <= 3) return numberOf(kept);
    return Pockle.Random.inRange(lowest, 3);
}

}  // namespace toolbox
