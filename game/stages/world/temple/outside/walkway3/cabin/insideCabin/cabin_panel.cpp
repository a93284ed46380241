/*
 * Turns saved flags into slider ends and a solved state, so that its callers read the panel by one
 * rule.
 */
#include "game/stages/world/temple/outside/walkway3/cabin/insideCabin/cabin_panel.h"

#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace cabin_panel {

std::string stateFlag(const Prop& slider) {
    const Json position = rooms::field(slider, "position");
    // A string is used without the quotes that dump() would add; a numeric position 3 gives
    // "slider-3-state".
    const std::string name = position.is_string() ? position.get<std::string>() : position.dump();
    return "slider-" + name + "-state";
}

int stateOf(Stage& stage, const Prop& slider) {
    const Json stored = stage.getFlag(stateFlag(slider), kPuzzle);
    if (stored == Json(1)) return 1;
    // Unset and 0 pass silently as 0; another value, such as 2, is logged first.
    if (!stored.is_null() && stored != Json(0))
        engine::print("Save error: " + std::string(kPuzzle) + " " + stateFlag(slider) + " " + stored.dump() +
                      " is no end, taken as 0");
    return 0;
}

bool unlocked(Stage& stage) {
    return rooms::isSet(stage.getFlag("panelUnlocked", kUnlocked));
}

}  // namespace cabin_panel
