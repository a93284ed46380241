/*
 * Runs the lower vent for each of its looks: the look given at construction decides which props
 * are set up, which releases count and whether the ring can be used. Flags are kept under the
 * utility key rather than a key of the vent's own, so the looks share them.
 */
#include "game/stages/city2/house/inside/utility/vent/lower_vent.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kUtility = "city2-house-inside-utility";

}  // namespace

void LowerVent::onBuild() {
    rooms::preamble("city2", std::string(kUtility));
    // The pellet lies here while neither it nor the loaded gun is held, until the motel.
    if (kivo->inventory->isItemCurrentlyHeld("loadedGun") || kivo->inventory->isItemCurrentlyHeld("bb") ||
        kivo->theatre->hasStageBeenVisited("city2-motel"))
        stage->hideProp("bb");
    // The Empty and BrokenEgg looks are done once the pellet is settled; what follows touches
    // props of the Ring look.
    if (_look != Look::Ring) return;
    stage->hideProp("egg");
    stage->hideProp("eggClue");
    // The safely shot egg takes the place of the pool ring on each build, not just once.
    if (rooms::isSet(stage->getFlag("eggShotSafely", kUtility))) {
        stage->showProp("egg");
        stage->hideProp("poolRing");
    }
}

void LowerVent::onPropRelease(Prop& prop, const Json&) {
    const std::string id = prop.getID();
    if (id == "bb") {
        prop.hide();
        kivo->inventory->pickupItem("bb");
    } else if (_look == Look::Ring && id == "egg") {
        stage->showProp("eggClue");
    } else if (_look == Look::Ring && id == "eggClue") {
        stage->hideProp("eggClue");
    }
}

bool LowerVent::onItemUse(const std::string& item, Prop&, const Json&) {
    // The Ring look already has its ring, so a second one is refused like any other item.
    if (_look == Look::Ring || item != "ring") return false;
    stage->setFlag("ringPlaced", true, kUtility);
    kivo->inventory->dropItem("ring");
    // Over the broken egg the ring goes down without its sound.
    if (_look == Look::Empty) rooms::play("house-ringPlace");
    kivo->theatre->changeStage("city2-house-inside-utility-vent-ring");
    return true;
}
