/*
 * Shows a cog and an RC car and hands over both when either one is clicked. The press takes the
 * focus and the release does the pickup. On later visits onBuild hides whatever the inventory
 * reports as already picked up.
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

const char* const kBedroom = "city2-house-inside-bedroom";

// The open suitcase: an RC car and a cog, taken together.
class SuitcaseOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kBedroom));
        // After the lock its own unlock sound has played.
        rooms::arrivalSound("house-suitcaseOpen", {kBedroom, "city2-house-inside-bedroom-suitcase"});
        if (kivo->inventory->hasItemBeenPickedUp("cog1")) stage->hideProp("cog");
        if (kivo->inventory->hasItemBeenPickedUp("rcCar")) stage->hideProp("car");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (isContent(prop)) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!isContent(prop)) return;
        rooms::releaseFocus(*stage);
        // Both are hidden whichever was clicked, because both are picked up below.
        stage->hideProp("cog");
        stage->hideProp("car");
        kivo->inventory->pickupItem("cog1", true);
        kivo->inventory->pickupItem("rcCar", true);
        // One sound and one message stand for the two pickups.
        rooms::play("inventory-pickupItem");
        kivo->messages->show("|I picked up an RC car and a metal cog.|");
    }

  private:
    static bool isContent(const Prop& prop) { return prop.getID() == "cog" || prop.getID() == "car"; }
};

}  // namespace

KIVO_ROOM_SCRIPT(SuitcaseOpen, "game.stages.city2.house.inside.bedroom.suitcase.open.stage")
