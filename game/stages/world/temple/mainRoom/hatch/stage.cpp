/*
 * Lets the toy car be set on the lift hatch and decides whether it is drawn there. The state lives
 * in flags of the hidden room's stage, not of this one: onItemUse writes carPlaced, and onBuild
 * reads it together with storedCarPosition.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kMaze = "world-temple-hiddenRoom";

// The lift hatch in the main room: the toy car goes on it, and stands here while it is on the lift.
class Hatch : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mainRoom"));
        stage->hideProp("car");
        if (!rooms::isSet(stage->getFlag("carPlaced", kMaze))) return;
        const Json stored = stage->getFlag("storedCarPosition", kMaze);
        const bool placedCell = stored.is_object() && stored.contains("column") && stored.contains("row");
        // Without a stored cell the car counts as standing here. With one, only column 3, row 7
        // does: a car stored at column 3, row 6 stays hidden.
        if (!placedCell || (stored["column"] == Json(3) && stored["row"] == Json(7))) stage->showProp("car");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "rcCar") return false;
        stage->setFlag("carPlaced", true, kMaze);
        stage->showProp("car");
        rooms::play("temple-rcCarPlace");
        return rooms::useUp(item);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Hatch, "game.stages.world.temple.mainRoom.hatch.stage")
