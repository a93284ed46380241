#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kWater = "world-temple-mainRoom-water";

// The temple's flooded main room: the water is dived into once the goggles have been used on it.
class MainRoom : public RoomScript {
  public:
    // The area stays as it was: this room only names its back target.
    void onBuild() override { kivo->theatre->setPreviousStageName(std::string("world-temple-entrance")); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "floor") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "floor") return;
        rooms::releaseFocus(*stage);
        if (!kivo->inventory->hasItemBeenPickedUp("goggles"))
            kivo->messages->show("|I can't go under water without some form of diving apparatus.|");
        else if (!rooms::isSet(stage->getFlag("gogglesUsed")))
            kivo->messages->show(
                "|I feel like I need to use some form of diving apparatus on this water before I can dive "
                "in.|");
        else
            kivo->theatre->changeStage(kWater);
    }

    // The goggles stay useful: they are kept after the dive.
    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "goggles" || prop.getID() != "floor") return false;
        stage->setFlag("gogglesUsed", true);
        kivo->theatre->changeStage(kWater);
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(MainRoom, "game.stages.world.temple.mainRoom.stage")
