#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// A paper by the utility room's door: look only.
class UtilityPaper : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-house-inside-utility")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(UtilityPaper, "game.stages.city2.house.inside.utility.paper.stage")
