#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The junction at the top of the stairs; its doors are stage links to the end rooms.
class TempleTwoDoors : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-stairs")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleTwoDoors, "game.stages.world.temple.twoDoors.stage")
