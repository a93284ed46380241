/*
 * Runs the landing, where a release on doorC leads into the main room or to the door's close-up,
 * depending on the shared lock flag. The key can be used here as well, and then the open door is
 * shown in place without a stage change.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/floor1/front_door.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The first-floor landing with the flat's front door.
class Floor1 : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer"));
        apartment::screensaverOn(*stage);
        stage->setFlag("radioOff", true, "city1-apartment-inside-bedroom");
        // The open door is hidden while locked, until the key's callback below shows it.
        if (!apartment::frontDoorUnlocked(*stage)) stage->hideProp("doorOpen");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "doorC") return;
        kivo->theatre->changeStage(apartment::frontDoorUnlocked(*stage) ? apartment::kMainRoom
                                                                        : apartment::kFrontDoor);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        // The key must be used on doorC itself, while the close-up takes it on any prop.
        if (item != "apartmentKey" || prop.getID() != "doorC") return false;
        // Captures the stage pointer and not this script, so the stage must still exist when the
        // callback runs.
        Stage* self = stage;
        apartment::unlockFrontDoor(*stage, [self] { self->showProp("doorOpen"); });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Floor1, "game.stages.city1.apartment.floor1.stage")
