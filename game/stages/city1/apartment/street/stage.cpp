/*
 * Rebuilds the street from flags kept by the billboard and the door, so changes made in those
 * views show on return. The same build swaps the letter scraps for the postcard on the first
 * visit.
 */
#include "kivo/stage/stage.h"

#include <optional>
#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/navigation/flyers.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace street;

// The street outside the apartment building, where chapter 2 begins and the letter scraps give
// way to the postcard.
class Street : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::nullopt);
        // The last visited stage may be unset, so it is tested before it is compared.
        const auto& last = kivo->theatre->getLastVisitedStageID();
        if (last && *last == stageID(kVan)) kivo->audio->play("street-vanClose");
        if (rooms::isSet(stage->getFlag("ladderDown", kBillboard))) stage->hideProp("ladderUp");
        if (!rooms::isSet(stage->getFlag("paperDown", kBillboard))) stage->hideProp("paperDown");
        // This asks whether the postcard was ever picked up, not whether it is held, so giving it
        // away later does not repeat the swap.
        if (!kivo->inventory->hasItemBeenPickedUp("postcard")) {
            kivo->inventory->dropItem("scrapOfLetter1");
            kivo->inventory->dropItem("scrapOfLetter2");
            kivo->flyers->unlockGroup("inventoryItem-scrapOfLetter");
            kivo->inventory->pickupItem("postcard", true);
        }
        if (!rooms::isSet(stage->getFlag("doorUnlocked", kDoor))) stage->hideProp("doorOpen");
        rooms::entryGateway(*stage, 1);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Street, "game.stages.city1.apartment.street.stage")
