#pragma once

#include "game/scripts/room_idioms.h"
#include "kivo/stage/stage.h"

namespace island {

// The cat only eats once the player has left the corridor: a fish placed in its bowl counts as
// eaten from the next build of a room off it.
inline void catEatsOnceAlone(Stage& stage) {
    const char* const bowls = "world-island-house-corridor-bowls";
    if (rooms::isSet(stage.getFlag("fishPlaced", bowls)) && !rooms::isSet(stage.getFlag("fishEaten", bowls)))
        stage.setFlag("fishEaten", true, bowls);
}

}  // namespace island
