/*
 * Builds a room with no reactions of its own: it sets the area to city2 and the way back to the
 * alley.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The alley's targets: look only.
class AlleyTargets : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-alley")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(AlleyTargets, "game.stages.city2.hangar.alley.targets.stage")
