/*
 * Shows the shelves, with the cabinet's sounds on the way in and on the way back. The closed
 * cupboard and its lock are both named for the arrival sound, as the player can come from either.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The open cupboard's shelves.
class OpenCupboard : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-kitchen-cupboard"));
        rooms::arrivalSound("island-cabinetOpen", {"world-island-house-kitchen-cupboard",
                                                   "world-island-house-kitchen-cupboard-puzzle"});
        // The inventory remembers the pickup, so a sieve taken earlier stays gone on later visits.
        if (kivo->inventory && kivo->inventory->hasItemBeenPickedUp("sieve")) stage->hideProp("sieve");
    }
    bool onGoToPreviousStage() override {
        rooms::play("island-cabinetClose");
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(OpenCupboard, "game.stages.world.island.house.kitchen.cupboard.open.stage")
