/*
 * Carries a hatch from locked to open to emptied, with the hatchUnlocked flag and the inventory as
 * its record. Puzzles pass in their own opener, so they can add steps around the plain open.
 */
#include "game/stages/city1/bar/inside/hatch.h"

#include <utility>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"

namespace bar_hatch {

std::string keyItem(Stage& stage) {
    Prop* key = stage.getProp("key");
    const Json item = key ? key->getProperty("inventoryID") : Json();
    return item.is_string() ? item.get<std::string>() : std::string();
}

void open(Stage& stage) {
    stage.showProp("hatch");
    const std::string item = keyItem(stage);
    // Without an item name there is nothing to look up, so the hatch and key stay shown.
    if (!item.empty() && kivo->inventory->hasItemBeenPickedUp(item))
        stage.hideProp("hatch");
    else
        stage.showProp("key");
}

void solve(Stage& stage, std::function<void()> open) {
    stage.setFlag("hatchUnlocked", true);
    // The opener is moved into the timer, which outlives this call.
    stage.performWithDelay(750, [open = std::move(open)](const Json&) {
        kivo->audio->play("bar-buttonHatchOpen");
        open();
    });
}

void build(Stage& stage, const std::function<void()>& open) {
    if (rooms::isSet(stage.getFlag("hatchUnlocked"))) {
        open();
    } else {
        stage.hideProp("hatch");
        stage.hideProp("key");
    }
}

}  // namespace bar_hatch
