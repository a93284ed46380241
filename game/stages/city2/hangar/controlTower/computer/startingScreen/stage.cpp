/*
 * Waits one second after the build and then changes to the quiz without any input. The callback
 * captures nothing, so it does not depend on this script's state; the way back is the tower.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The computer's boot screen moves on to the quiz by itself.
class StartingScreen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower"));
        stage->performWithDelay(1000, [](const Json&) {
            kivo->theatre->changeStage("city2-hangar-controlTower-computer-questions");
        });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(StartingScreen, "game.stages.city2.hangar.controlTower.computer.startingScreen.stage")
