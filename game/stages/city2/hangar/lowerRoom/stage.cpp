#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

constexpr const char* kLock = "city2-hangar-lowerRoom-circlePuzzle";

// The room below the alley: the ring lock shows the discs already in it; the fourth is its own.
class LowerRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-alley"));
        stage->setFlag("disc4Placed", true, kLock);
        int n = 0;
        for (Prop* disc : stage->getProps("disc")) {
            ++n;
            if (!rooms::isSet(stage->getFlag("disc" + std::to_string(n) + "Placed", kLock))) disc->hide();
        }
    }

    bool onGoToPreviousStage() override {
        rooms::play("generic-doorClose");
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LowerRoom, "game.stages.city2.hangar.lowerRoom.stage")
