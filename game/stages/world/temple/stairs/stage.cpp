#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The temple stairs: the alcove and the way up to the two doors are stage links.
class TempleStairs : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-hall")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleStairs, "game.stages.world.temple.stairs.stage")
