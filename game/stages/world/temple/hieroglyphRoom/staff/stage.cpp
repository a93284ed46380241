#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The hieroglyph room changed by the staff on the stone; what it holds is stage content.
class HieroglyphStaffRoom : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-hall")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(HieroglyphStaffRoom, "game.stages.world.temple.hieroglyphRoom.staff.stage")
