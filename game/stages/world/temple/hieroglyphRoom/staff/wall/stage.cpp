/*
 * Hands the staff version of the hieroglyph room to the shared preamble and handles no input of
 * its own.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The hieroglyphs lit by the staff, look-only.
class HieroglyphStaffWall : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-hieroglyphRoom-staff")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(HieroglyphStaffWall, "game.stages.world.temple.hieroglyphRoom.staff.wall.stage")
