#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The end room's alcove, hung with cobwebs that the spear (used up) or the staff (kept) clears.
class TempleEndRoomAlcove : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-endRoom"));
        if (rooms::isSet(stage->getFlag("websRemoved"))) stage->hideProp("webs");
    }

    bool onItemUse(const std::string& itemId, Prop& prop, const Json&) override {
        if (prop.getID() != "webs" || (itemId != "spear" && itemId != "staff")) return false;
        stage->setFlag("websRemoved", true);
        stage->hideProp("webs");
        if (itemId == "spear") rooms::useUp(itemId);
        rooms::play("temple-clearCobwebs");
        // The caption of the use itself would linger over the cleared alcove.
        stage->performWithDelay(1, [](const Json&) { kivo->messages->hide(); });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleEndRoomAlcove, "game.stages.world.temple.endRoom.alcove.stage")
