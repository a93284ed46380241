/*
 * Runs the shared room preamble for this stage and adds no handling of presses or releases.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

class NamePuzzleOpen : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-motel-room")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(NamePuzzleOpen, "game.stages.city2.motel.room.namePuzzle.open.stage")
