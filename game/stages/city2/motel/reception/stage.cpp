#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The motel reception: the desk, the clock and the side table.
class Reception : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-receptionEntrance"));
        if (rooms::isSet(stage->getFlag("boxUnlocked", "city2-motel-reception-table-box")))
            rooms::arrivalSound("motel-tetrisBoxClose", {"city2-motel-reception-table"});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Reception, "game.stages.city2.motel.reception.stage")
