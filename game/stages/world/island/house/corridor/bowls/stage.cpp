/*
 * Takes the fish into the bowl and lets the bowl tell how far the feeding has got. Two flags carry
 * the state: fishPlaced is set here when the fish is used, while fishEaten is just read here and
 * is set by catEatsOnceAlone() when the bedroom is built. The visible fish and the message for a
 * pressed bowl both follow from them.
 */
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

// The cat's bowls: the fish from the tank goes in, and the cat eats it once the player is gone.
class Bowls : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-corridor"));
        stage->hideProp("fish");
        if (on("fishPlaced")) stage->showProp("fish");
        // Comes last because fishPlaced stays set after the meal, and the eaten state has to win.
        if (on("fishEaten")) stage->hideProp("fish");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item == "fish") {
            stage->showProp("fish");
            stage->setFlag("fishPlaced", true);
            return rooms::useUp(item);
        }
        if (item == "fishFood") {
            kivo->messages->show("|I'll need to find a tin opener before I can use it.|");
            // Counts as handled although the item is kept.
            return true;
        }
        return false;
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "foodBowl") return;
        const auto selected = kivo->inventory ? kivo->inventory->getCurrentlySelectedItemID() : std::nullopt;
        // Leaves the press to onItemUse(), which has its own message for this item.
        if (selected && *selected == "fishFood") return;
        if (on("fishEaten"))
            kivo->messages->show("|I guess kitty was hungry.|");
        else if (on("fishPlaced"))
            kivo->messages->show(
                "|The cat probably won't eat it until I've left the corridor. Cats are famously annoying.|");
        else
            kivo->messages->show(
                "|Looks like the food bowl for the cat, and if I know cats then my guess is it "
                "won't wake until it has something to eat.|");
    }

  private:
    bool on(const char* flag) const { return rooms::isSet(stage->getFlag(flag)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bowls, "game.stages.world.island.house.corridor.bowls.stage")
