/*
 * Opens the vent with the screwdriver, then sends the player to one of three lower views. The
 * ventOpen flag decides what a release does: before it is set the player is told of the screws,
 * afterwards lowerView picks the stage from the ring flag here and the balloon flags of the shaft
 * above. A press on the vent takes the focus and its release gives it back.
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

const char* const kBalloons = "city2-house-inside-bedroom-vent";

// The utility room: the lower end of the balloon shaft, a vent screwed shut.
class Utility : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside"));
        if (!ventOpen()) stage->hideProp("ventOpen");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "vent") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "vent") return;
        rooms::releaseFocus(*stage);
        if (ventOpen()) {
            kivo->theatre->changeStage(lowerView());
            return;
        }
        // Silent with the screwdriver selected, since onItemUse deals with that item.
        if (kivo->inventory->getCurrentlySelectedItemID() != "screwdriver")
            kivo->messages->show("|It's screwed shut.|");
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "screwdriver" || prop.getID() != "vent" || ventOpen()) return false;
        rooms::play("house-ventUnscrewed");
        kivo->inventory->deselectCurrentlySelectedItem();
        // Set at once, ahead of the delayed picture: a second use is refused, and leaving early
        // still finds the vent open next time.
        stage->setFlag("ventOpen", true);
        stage->performWithDelay(500, [this](const Json&) {
            stage->showProp("ventOpen");
            rooms::play("house-vent");
        });
        return true;
    }

  private:
    bool ventOpen() const { return rooms::isSet(stage->getFlag("ventOpen")); }

    // Which lower view: the ring once it lies there (or whenever the back egg can have fallen),
    // the broken egg after the front one fell without it.
    std::string lowerView() const {
        // Tested first because the front balloon's flag stays set: with the front one shot and the
        // ring placed, the other order would go on showing the broken egg.
        if (rooms::isSet(stage->getFlag("ringPlaced")) ||
            rooms::isSet(stage->getFlag("backBalloonShot", kBalloons)))
            return "city2-house-inside-utility-vent-ring";
        if (rooms::isSet(stage->getFlag("frontBalloonShot", kBalloons)))
            return "city2-house-inside-utility-vent-brokenEgg";
        return "city2-house-inside-utility-vent";
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Utility, "game.stages.city2.house.inside.utility.stage")
