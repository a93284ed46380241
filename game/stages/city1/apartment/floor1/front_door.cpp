/*
 * Holds the door's lock as one flag stored under kFrontDoor, so whichever stage asks or unlocks,
 * they share the same state.
 */
#include "game/stages/city1/apartment/floor1/front_door.h"

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"

namespace apartment {

bool frontDoorUnlocked(const Stage& stage) {
    return rooms::isSet(stage.getFlag("doorUnlocked", kFrontDoor));
}

void unlockFrontDoor(Stage& stage, std::function<void()> opened) {
    // Set before the delay, so the door stays unlocked even if the opening is never played.
    stage.setFlag("doorUnlocked", true, kFrontDoor);
    kivo->inventory->dropItem("apartmentKey");
    kivo->audio->play("generic-doorUnlock");
    // The callback keeps its own copy of opened, as it runs after this function has returned.
    stage.performWithDelay(500, [opened](const Json&) {
        kivo->audio->play("generic-doorOpen");
        opened();
    });
}

void screensaverOn(Stage& stage) {
    stage.setFlag("screensaverActive", true, "city1-apartment-inside-mainRoom-computer");
}

}  // namespace apartment
