/*
 * Opens the double doors on one press and leaves through them on a later one. The doorsOpen flag
 * holds that state: the build reads it to set the verb and the picture, and each press on the
 * doors reads it to decide between opening and leaving. The opening press updates flag, picture
 * and verb together, so they agree without a rebuild.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The reception under the house: the first press opens the double doors, the next walks through.
class Reception : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-corridor-laserDoor-lasersOff"));
        const bool open = rooms::isSet(stage->getFlag("doorsOpen"));
        if (Prop* doors = stage->getProp("doors")) doors->setVerb(open ? "walkThrough" : "open");
        // The picture of the open doors shares its name with the flag.
        if (!open) stage->hideProp("doorsOpen");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "doors") return;
        if (rooms::isSet(stage->getFlag("doorsOpen"))) {
            kivo->theatre->changeStage("world-island-underground");
            return;
        }
        stage->setFlag("doorsOpen", true);
        stage->showProp("doorsOpen");
        rooms::play("generic-doorOpen");
        prop.setVerb("walkThrough");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Reception, "game.stages.world.island.underground.reception.stage")
