#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The living room: the hub of the house, leading to each table's lock or its opened view.
class LivingRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house"));
        // Still touchable once the gun has gone, so the case can be looked at again.
        if (Prop* gun = stage->getProp("gun"); gun && kivo->inventory->hasItemBeenPickedUp("gun"))
            rooms::setAlpha(*gun, 0.01);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "diningTable")
            kivo->theatre->changeStage(rooms::twin(*stage, "city2-house-inside-diningTable-puzzle", "boxOpen",
                                                   "city2-house-inside-diningTable-puzzle",
                                                   "city2-house-inside-diningTable-puzzle-open"));
        else if (id == "coffeeTable")
            kivo->theatre->changeStage(rooms::twin(
                *stage, "city2-house-inside-coffeeTable-crossPuzzle", "boxUnlocked",
                "city2-house-inside-coffeeTable-crossPuzzle", "city2-house-inside-coffeeTable-solved"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LivingRoom, "game.stages.city2.house.inside.stage")
