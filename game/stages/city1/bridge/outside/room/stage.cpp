/*
 * Dresses the room from the puzzle stage's hatch flag: open swaps the hatch for the cabinet,
 * closed hides what lies behind it.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/outside/bridge_outside.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace bridge_outside;

// The small room: the hatch, once opened, shows the cabinet and a scrap of the letter.
class SmallRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kHub));
        stage->hideProp("cabinet");
        if (rooms::isSet(stage->getFlag("hatchOpen", kPuzzle))) {
            stage->hideProp("hatch");
            stage->showProp("cabinet");
            // The prop and the inventory item have different names; once the item has been picked
            // up, the scrap is no longer drawn here.
            if (kivo->inventory->hasItemBeenPickedUp("scrapOfLetter2")) stage->hideProp("scrapOfLetter");
        } else {
            for (const char* id : {"hatchOpen", "complete", "scrapOfLetter"}) stage->hideProp(id);
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(SmallRoom, "game.stages.city1.bridge.outside.room.stage")
