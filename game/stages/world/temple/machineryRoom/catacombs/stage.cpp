/*
 * Only hands the machinery room to the shared preamble; with no press, release or item handler
 * here, what the player can do is left to the stage's content and the base class.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The catacombs under the machinery room: a view only.
class Catacombs : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-machineryRoom")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Catacombs, "game.stages.world.temple.machineryRoom.catacombs.stage")
