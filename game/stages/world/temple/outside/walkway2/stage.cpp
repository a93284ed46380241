#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The path on to the tree stump and the third walkway.
class Walkway2 : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-outside-walkway1")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Walkway2, "game.stages.world.temple.outside.walkway2.stage")
