#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The room under the island; its screen leads to the ending.
class Underground : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-island-underground-reception")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Underground, "game.stages.world.island.underground.stage")
