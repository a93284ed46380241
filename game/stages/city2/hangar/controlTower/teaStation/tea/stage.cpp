/*
 * Builds a room that handles no input; it sets the area to city2 and the way back to the tea
 * station.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The tea: look only.
class Tea : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-controlTower-teaStation")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Tea, "game.stages.city2.hangar.controlTower.teaStation.tea.stage")
