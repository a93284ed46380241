#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The alley beside the hangar: look only, its links lead on.
class Alley : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-outside")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Alley, "game.stages.city2.hangar.alley.stage")
