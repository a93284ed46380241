/*
 * Runs the shared preamble for this view with "city2" and "city2-house", and handles no input
 * itself.
 */
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// A look-only view.
class HouseCar : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-house")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(HouseCar, "game.stages.city2.house.car.stage")
