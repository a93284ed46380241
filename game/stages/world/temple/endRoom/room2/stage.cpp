#include "kivo/stage/stage.h"

#include <optional>
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/stages/world/temple/endRoom/room2/pillar.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// Room two: with the pillar empty its door is shut and there is no way back.
class TempleRoom2 : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-twoDoors"));
        if (pillar::showOnPillar(*stage) != "none") return;
        stage->showProp("doorClosed");
        kivo->theatre->setPreviousStageName(std::nullopt);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleRoom2, "game.stages.world.temple.endRoom.room2.stage")
