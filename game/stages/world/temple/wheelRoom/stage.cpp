#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The wheel room: the stone wheel from the main room's water goes back on its axle.
class TempleWheelRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-hall"));
        rooms::showIfReplaced(*stage, "wheelReplaced", "rightWheel");
        if (rooms::isSet(stage->getFlag("wheelReplaced"))) stage->hideProp("missingWheel");
    }

    // Taken whatever it is used on.
    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (itemId != "stoneWheel") return false;
        stage->hideProp("missingWheel");
        rooms::putBack(*stage, itemId, "wheelReplaced", "rightWheel", "temple-stoneHit");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleWheelRoom, "game.stages.world.temple.wheelRoom.stage")
