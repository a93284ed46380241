#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The box under the raised statue; its weight is an item prop the framework hands over.
class StatueBox : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-mainRoom-pillars")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(StatueBox, "game.stages.world.temple.mainRoom.pillars.statueBox.stage")
