/*
 * Sets the bedroom's look once, at build, from flags stored under the book puzzle's and the button
 * puzzle's stages. Nothing here follows later changes, so progress made in those stages shows when
 * the bedroom is built again.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The bedroom: the solved book shelf and the opened gold box show here; entering plays the
// flashback "pregnant".
class Bedroom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-hall"));
        if (!rooms::isSet(stage->getFlag("bookPositionsCorrect", "city1-apartment-inside-bedroom-books")))
            stage->hideProp("bookClue");
        // Both props start hidden, so a shut box needs no branch of its own and the key shows only
        // in an open box from which it was never picked up.
        stage->hideProp("goldBoxOpen");
        stage->hideProp("goldBoxOpenKey");
        if (rooms::isSet(stage->getFlag("boxOpen", "city1-apartment-inside-bedroom-drawers-box-puzzle"))) {
            stage->showProp("goldBoxOpen");
            if (!kivo->inventory->hasItemBeenPickedUp("investigationRoomKey"))
                stage->showProp("goldBoxOpenKey");
        }
        rooms::flashbackTrigger(*stage, "pregnant");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bedroom, "game.stages.city1.apartment.inside.bedroom.stage")
