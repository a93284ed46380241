#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// A close-up of the arrow clue; nothing to do but look.
class ArrowClue : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-bridge-outside")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(ArrowClue, "game.stages.city1.bridge.outside.arrowClue.stage")
