#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The pilot licence close-up: all it holds is its definition.
class PilotLicense : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-bridge-room")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(PilotLicense, "game.stages.city1.bridge.room.pilotLicense.stage")
