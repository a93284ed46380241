/*
 * Hands the hieroglyph room without the staff to the shared preamble and handles no input of its
 * own.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The hieroglyphs up close, look-only.
class HieroglyphWall : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-hieroglyphRoom")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(HieroglyphWall, "game.stages.world.temple.hieroglyphRoom.wall.stage")
