#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The door with its lasers off; its definition leads on to the reception.
class LasersOff : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-island-house-corridor-stairs")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(LasersOff, "game.stages.world.island.house.corridor.laserDoor.lasersOff.stage")
