#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The island house's kitchen: mugs and the locked cupboard.
class Kitchen : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-island-house-livingRoom")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Kitchen, "game.stages.world.island.house.kitchen.stage")
