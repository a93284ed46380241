#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The wooden steps up from the arrival; the mosaic's clue shows here once it is brushed clean.
class WoodenSteps : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-entrance"));
        if (!rooms::isSet(stage->getFlag("clueRevealed", "world-temple-outside-woodenSteps-mosaic")))
            stage->hideProp("clue");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(WoodenSteps, "game.stages.world.temple.outside.woodenSteps.stage")
