#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The end of the tunnel; the toothpick lying here is picked up by its own definition.
class EndRoom : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-bridge-tunnel")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(EndRoom, "game.stages.city1.bridge.tunnel.endRoom.stage")
