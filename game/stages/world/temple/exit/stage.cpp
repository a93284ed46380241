#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The temple's way out, look-only; its props lead to the location clue and on to the island.
class TempleExit : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-mindLobby-lightsOn")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleExit, "game.stages.world.temple.exit.stage")
