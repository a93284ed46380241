/*
 * Draws the switches from the same stored attempt as the lock does, but only the door reacts to a
 * release. Where the door leads is worked out on that release from the flag the lock sets when
 * solved.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/island/house/kitchen/cupboard/switches.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The closed cupboard: its switches as set, and the door to the lock or, unlocked, the shelves.
class Cupboard : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-kitchen"));
        // Called for its drawing alone; the attempt it returns isn't needed here.
        kitchen::restoreSwitches(*stage);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "door") return;
        kivo->theatre->changeStage(rooms::twin(*stage, "world-island-house-kitchen-cupboard", "doorUnlocked",
                                               kitchen::kPuzzle, "world-island-house-kitchen-cupboard-open"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Cupboard, "game.stages.world.island.house.kitchen.cupboard.stage")
