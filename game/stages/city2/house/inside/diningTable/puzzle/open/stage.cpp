/*
 * Runs the preamble, then asks for a clink on arrival from the living room or the box's puzzle; it
 * handles no input itself.
 */
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The opened dining box.
class DiningBoxOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside"));
        rooms::arrivalSound("house-clink1", {"city2-house-inside", "city2-house-inside-diningTable-puzzle"});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(DiningBoxOpen, "game.stages.city2.house.inside.diningTable.puzzle.open.stage")
