#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The solved marble tray. It sets no area; the clink answers arrivals from the living room (the
// second name is kept as stored saves know it).
class TraySolved : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::string("city2-house-inside"));
        rooms::arrivalSound("house-clink1",
                            {"city2-house-inside", "city2-house-inside-coffeeTable-currentPositions"});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TraySolved, "game.stages.city2.house.inside.coffeeTable.solved.stage")
