#include "kivo/stage/stage.h"

#include "kivo/stage/room_script.h"

namespace {

// The dockyard: look only; it keeps whatever area the player came with and has no way back.
class Dockyard : public RoomScript {};

}  // namespace

KIVO_ROOM_SCRIPT(Dockyard, "game.stages.city2.dockyard.stage")
