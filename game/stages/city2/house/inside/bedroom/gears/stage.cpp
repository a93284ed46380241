/*
 * Guards the way to the gear train with the flag "hatchOpen". A press on the hatch takes the
 * focus, and the release either changes to the gear stage or shows that the hatch is screwed shut.
 * Using the screwdriver on the hatch sets the flag and makes the same change after a short delay.
 */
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

const char* const kTrain = "city2-house-inside-bedroom-gears-open";

// The hatch in the TV cupboard, screwed over the gear train.
class GearsHatch : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom-tvCupboard"));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "hatch") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "hatch") return;
        rooms::releaseFocus(*stage);
        if (rooms::isSet(stage->getFlag("hatchOpen")))
            kivo->theatre->changeStage(kTrain);
        else
            kivo->messages->show("|It's screwed shut.|");
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "screwdriver" || prop.getID() != "hatch") return false;
        rooms::play("house-ventUnscrewed");
        // Only deselected: nothing here drops the screwdriver from the inventory.
        kivo->inventory->deselectCurrentlySelectedItem();
        // Set before the delay, so the hatch already counts as open if it is pressed before the
        // stage changes.
        stage->setFlag("hatchOpen", true);
        stage->performWithDelay(500, [](const Json&) {
            rooms::play("house-vent");
            kivo->theatre->changeStage(kTrain);
        });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(GearsHatch, "game.stages.city2.house.inside.bedroom.gears.stage")
