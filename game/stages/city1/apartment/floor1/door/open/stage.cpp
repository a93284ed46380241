/*
 * Leads from the opened door into the main room without testing the lock, since the close-up comes
 * here from the callback of unlockFrontDoor, after the flag was set.
 */
#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/floor1/front_door.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

class FrontDoorOpen : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-apartment-floor1")); }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "door") kivo->theatre->changeStage(apartment::kMainRoom);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FrontDoorOpen, "game.stages.city1.apartment.floor1.door.open.stage")
