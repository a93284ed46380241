/*
 * Answers touches on the locked door and takes the key. A release on the door enters the main room
 * if the shared lock flag is set, and otherwise rattles and says so. Using the key hands over to
 * unlockFrontDoor, whose callback moves on to the open door.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/floor1/front_door.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The locked front door up close; the key works on anything here.
class FrontDoor : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-floor1"));
        apartment::screensaverOn(*stage);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "door") return;
        if (apartment::frontDoorUnlocked(*stage)) {
            kivo->theatre->changeStage(apartment::kMainRoom);
            return;
        }
        kivo->audio->play("generic-doorLocked");
        kivo->messages->show("|It's locked.|");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "apartmentKey") return false;
        // The flag changes at once but the stage change waits for the callback, which captures
        // nothing from this script.
        apartment::unlockFrontDoor(*stage,
                                   [] { kivo->theatre->changeStage("city1-apartment-floor1-door-open"); });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FrontDoor, "game.stages.city1.apartment.floor1.door.stage")
