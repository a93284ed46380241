#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The hall: a heap of sand to fill the empty sack with, and the left door to the hieroglyph room.
class Hall : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-entrance"));
        // The sand stays dug out for good, even once the full sack is used up elsewhere.
        if (!kivo->inventory->hasItemBeenPickedUp("fullSack")) stage->hideProp("sandRemoved");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "leftDoor") return;
        kivo->theatre->changeStage(rooms::twin(*stage, "world-temple-hieroglyphRoom", "staffPlaced",
                                               "world-temple-hieroglyphRoom",
                                               "world-temple-hieroglyphRoom-staff"));
    }

    bool onItemPickup(const std::string& item) override {
        if (item == "fullSack") stage->showProp("sandRemoved");
        return false;
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "emptySack" || prop.getID() != "sand") return false;
        kivo->inventory->pickupItem("fullSack");
        kivo->inventory->dropItem("emptySack");
        stage->showProp("sandRemoved");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Hall, "game.stages.world.temple.hall.stage")
