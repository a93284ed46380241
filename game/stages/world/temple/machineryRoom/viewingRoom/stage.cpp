/*
 * Builds the viewing room with the same licence check as the machinery room. The picture is chosen
 * at build time from the inventory's pick-up record, so both rooms agree without a flag of their
 * own.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/machineryRoom/licence.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The viewing room and its table.
class ViewingRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-machineryRoom"));
        machinery::showTakenLicence(*stage);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ViewingRoom, "game.stages.world.temple.machineryRoom.viewingRoom.stage")
