/*
 * Gives both lobby stages the same handling of the bigDoor and exit props. A press takes the
 * focus; a release gives it back and then, by the door's flag, either changes the stage or shows a
 * locked message with its sound.
 */
#pragma once

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

// The lobby's two doors, the same in the dark and in the light.
namespace mind_lobby {

inline const char* const kLobby = "world-temple-mindLobby";

inline bool isDoor(const Prop& prop) {
    return prop.getID() == "bigDoor" || prop.getID() == "exit";
}

inline void pressDoor(Stage& stage, Prop& prop) {
    if (isDoor(prop)) rooms::holdFocus(stage, prop);
}

inline void releaseDoor(Stage& stage, Prop& prop) {
    if (!isDoor(prop)) return;
    rooms::releaseFocus(stage);
    const bool testing = prop.getID() == "bigDoor";
    // Both flags are read under kLobby whichever lobby is showing, so a door unlocked in one is
    // unlocked in the other.
    if (rooms::isSet(stage.getFlag(testing ? "testingDoorUnlocked" : "exitDoorUnlocked", kLobby))) {
        kivo->theatre->changeStage(testing ? "world-temple-machineryRoom" : "world-temple-exit");
        return;
    }
    kivo->messages->show(testing ? "|It's locked.|" : "|It's locked and needs a swipe card.|");
    rooms::play(rooms::sounds::locked);
}

}  // namespace mind_lobby
