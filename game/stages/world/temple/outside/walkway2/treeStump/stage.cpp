#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// A view of the tree stump by the path.
class TreeStump : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-outside-walkway2")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TreeStump, "game.stages.world.temple.outside.walkway2.treeStump.stage")
