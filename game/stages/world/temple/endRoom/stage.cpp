#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The end room behind the left door: its alcove shows the cobwebs until they are cleared.
class TempleEndRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-twoDoors"));
        if (rooms::isSet(stage->getFlag("websRemoved", "world-temple-endRoom-alcove")))
            stage->hideProp("webs");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleEndRoom, "game.stages.world.temple.endRoom.stage")
