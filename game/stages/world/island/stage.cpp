#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/navigation/locations.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// Arrival on the island: the tools of the journey are put away, chapter 8 begins.
class Island : public RoomScript {
  public:
    void onBuild() override {
        if (kivo->locations) kivo->locations->setArea("world");
        if (kivo->inventory) {
            kivo->inventory->dropItem("goggles");
            kivo->inventory->dropItem("windsock");
        }
        rooms::entryGateway(*stage, 7);
        rooms::firstVisitLine(*stage, "island", 13500);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Island, "game.stages.world.island.stage")
