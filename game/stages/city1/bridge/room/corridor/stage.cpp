/*
 * Shows the corridor with or without the glass plate and sends the player through the door to the
 * second room. Both choices rest on flags that belong to other stages, so their names and stage
 * IDs must match those used there.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// Between the starting room and the second room, with the screen the glass plate goes into.
class Corridor : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-room"));
        if (!rooms::isSet(stage->getFlag("glassPlaced", "city1-bridge-room-corridor-screen")))
            stage->hideProp("glassPlate");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "door") return;
        // The flag is read at the release, so the door leads to the dark or the lit room as it
        // stands then.
        kivo->theatre->changeStage(rooms::isSet(stage->getFlag("lightOff", "city1-bridge-room2"))
                                       ? "city1-bridge-room2-dark"
                                       : "city1-bridge-room2");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Corridor, "game.stages.city1.bridge.room.corridor.stage")
