/*
 * A plain view without input of its own: building it only runs the shared preamble with the
 * kitchen's stage name.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The mugs on the kitchen shelf.
class Mugs : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-island-house-kitchen")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Mugs, "game.stages.world.island.house.kitchen.mugs.stage")
