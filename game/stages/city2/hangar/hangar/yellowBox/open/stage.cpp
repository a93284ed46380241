#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The yellow container open: its lid heard on the way in from the floor and on the way out.
class FloorYellowBoxOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        rooms::arrivalSound("hangar-crateOpen", {"city2-hangar-hangar-yellowBox", "city2-hangar-hangar"});
    }

    bool onGoToPreviousStage() override {
        rooms::play("hangar-crateClose");
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorYellowBoxOpen, "game.stages.city2.hangar.hangar.yellowBox.open.stage")
