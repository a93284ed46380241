#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The quiz's failure screen: its back action starts the quiz afresh.
class ComputerIncorrect : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower-computer-questions"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ComputerIncorrect, "game.stages.city2.hangar.controlTower.computer.incorrect.stage")
