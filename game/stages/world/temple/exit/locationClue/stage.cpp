#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The markings by the exit up close, look-only.
class TempleExitLocationClue : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-exit")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleExitLocationClue, "game.stages.world.temple.exit.locationClue.stage")
