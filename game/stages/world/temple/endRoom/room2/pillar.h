#pragma once

#include <string>

#include "engine/json.h"
#include "engine/log.h"
#include "kivo/stage/stage.h"

// Room two and its pillar close-up share what rests on the pillar.
namespace pillar {

inline constexpr const char* kRoom = "world-temple-endRoom-room2";

// Shows what rests on the pillar and answers it: "weight", "sandBag" or "none". Unset is the
// pillar's own weight and is written so at once; a value that is none of the three is read the
// same way, with a line.
inline std::string showOnPillar(Stage& stage) {
    for (const char* id : {"weight", "sandBag", "doorClosed"}) stage.hideProp(id);
    const Json stored = stage.getFlag("itemOnPillar", kRoom);
    std::string state = stored.is_string() ? stored.get<std::string>() : "";
    if (state != "weight" && state != "sandBag" && state != "none") {
        if (!stored.is_null())
            engine::print("Room two: unreadable itemOnPillar, the weight stays: " + stored.dump());
        state = "weight";
        stage.setFlag("itemOnPillar", state, kRoom);
    }
    if (state == "weight") stage.showProp("weight");
    if (state == "sandBag") stage.showProp("sandBag");
    return state;
}

}  // namespace pillar
