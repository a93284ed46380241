#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The bedside table: a voice line on the first look.
class BedsideTable : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom"));
        rooms::firstVisitLine(*stage, "mind");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BedsideTable, "game.stages.city2.house.inside.bedroom.bedsideTable.stage")
