/*
 * Prepares the room and then hands the stage to the cat's meal helper, without handling input
 * itself.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/island/house/cat_meal.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The living room, first room of the island house.
class LivingRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island"));
        // Called on each build, so a once-only rule has to be kept inside the helper.
        island::catEatsOnceAlone(*stage);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LivingRoom, "game.stages.world.island.house.livingRoom.stage")
