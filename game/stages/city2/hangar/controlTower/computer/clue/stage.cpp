/*
 * Builds a screen without input handling whose way back is the tower itself, so leaving it does
 * not pass through the quiz again.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The quiz's reward screen: look only.
class ComputerClue : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-controlTower")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(ComputerClue, "game.stages.city2.hangar.controlTower.computer.clue.stage")
