/*
 * Sets up the stairs and, when the steps are released, sends the player to one of two versions of
 * the laser door. The choice is made at that moment and not at build, from a flag kept under the
 * laser door's own stage name.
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

// The stairs behind the bookcase: chapter 9 begins, and the steps lead down to the laser door.
class Stairs : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-corridor"));
        rooms::entryGateway(*stage, 8);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "steps") return;
        // The flag belongs to another stage, so its name is passed along.
        const bool off = rooms::isSet(stage->getFlag("lasersOff", "world-island-house-corridor-laserDoor"));
        kivo->theatre->changeStage(off ? "world-island-house-corridor-laserDoor-lasersOff"
                                       : "world-island-house-corridor-laserDoor");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Stairs, "game.stages.world.island.house.corridor.stairs.stage")
