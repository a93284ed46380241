#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/tunnel/clockRoom/clock_times.h"
#include "kivo/stage/room_script.h"

namespace {

// The room of the two clocks; the close-up is where they are set.
class ClockRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-tunnel"));
        const Json times = tunnel::clocks::loadTimes(*stage);
        tunnel::clocks::shrinkForDyslexicFont(*stage);
        tunnel::clocks::showTimes(*stage, times);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ClockRoom, "game.stages.city1.bridge.tunnel.clockRoom.stage")
