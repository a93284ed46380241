/*
 * Runs the shared preamble for this view with "city2" and "city2-house-car", and handles no input
 * itself.
 */
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// A look-only view.
class HouseCarCard : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-house-car")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(HouseCarCard, "game.stages.city2.house.car.card.stage")
