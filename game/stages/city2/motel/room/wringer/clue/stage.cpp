/*
 * Registers a room script that only runs the city2 preamble on build, passing the wringer room's
 * stage name.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

class WringerClue : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-motel-room-wringer")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(WringerClue, "game.stages.city2.motel.room.wringer.clue.stage")
