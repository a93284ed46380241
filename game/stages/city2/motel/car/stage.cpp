#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The car in the motel's car park: only a look, and the coins on the seat.
class MotelCar : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-motel")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(MotelCar, "game.stages.city2.motel.car.stage")
