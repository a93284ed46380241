#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The path from the wooden steps towards the vines and the second walkway.
class Walkway1 : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-outside-woodenSteps")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Walkway1, "game.stages.world.temple.outside.walkway1.stage")
