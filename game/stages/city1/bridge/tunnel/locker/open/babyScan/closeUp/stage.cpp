/*
 * Gives the close-up of the baby scan its opening lines, with the baby scan's own stage as the way
 * back.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

class BabyScanCloseUp : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-bridge-tunnel-locker-open-babyScan")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(BabyScanCloseUp, "game.stages.city1.bridge.tunnel.locker.open.babyScan.closeUp.stage")
