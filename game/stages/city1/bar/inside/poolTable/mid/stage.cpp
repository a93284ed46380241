#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// Across the pool table the quiz machine's hatch is in sight, lit once the quiz is won.
class PoolTableMid : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kInside));
        stage->hideProp("hatchLit");
        stage->hideProp("key");
        if (!rooms::isSet(stage->getFlag("gameWon", bar::kQuiz))) return;
        stage->showProp("hatchLit");
        if (!kivo->inventory->hasItemBeenPickedUp("hallKey1")) stage->showProp("key");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(PoolTableMid, "game.stages.city1.bar.inside.poolTable.mid.stage")
