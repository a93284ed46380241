/*
 * A plain view that handles no presses or items: its build only runs the preamble with the closed
 * desk's stage name.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The open writing desk and its paper.
class OpenDesk : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-livingRoom-writingDesk"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(OpenDesk, "game.stages.world.island.house.livingRoom.writingDesk.open.stage")
