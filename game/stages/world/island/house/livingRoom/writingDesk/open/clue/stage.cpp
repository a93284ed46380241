/*
 * Shows the paper and plays the same paper sound on arrival and on going back. The arrival sound
 * is tied to the open desk, the one stage named in its list.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The paper from the desk.
class Clue : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-livingRoom-writingDesk-open"));
        rooms::arrivalSound(rooms::sounds::paper, {"world-island-house-livingRoom-writingDesk-open"});
    }
    bool onGoToPreviousStage() override {
        rooms::play(rooms::sounds::paper);
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Clue, "game.stages.world.island.house.livingRoom.writingDesk.open.clue.stage")
