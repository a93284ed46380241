#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// Inside the tent: the sack and the book.
class Tent : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-outside-camping-bunting")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Tent, "game.stages.world.temple.outside.camping.tent.stage")
