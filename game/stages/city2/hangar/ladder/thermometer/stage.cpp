/*
 * Hands city2-hangar-ladder to the preamble and overrides no other handler, so nothing here
 * changes a flag or a prop.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The raised thermometer: look only.
class LadderThermometer : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-ladder")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(LadderThermometer, "game.stages.city2.hangar.ladder.thermometer.stage")
