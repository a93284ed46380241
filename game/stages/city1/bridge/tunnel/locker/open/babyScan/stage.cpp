#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The baby scan from the locker; seeing it starts its flashback.
class BabyScan : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-tunnel-locker-open"));
        rooms::flashbackTrigger(*stage, "babyScan");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BabyScan, "game.stages.city1.bridge.tunnel.locker.open.babyScan.stage")
