#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// Where the thermometer hung before it was hauled up: look only.
class FloorThermometerEmpty : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-hangar")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorThermometerEmpty, "game.stages.city2.hangar.hangar.thermometer.empty.stage")
