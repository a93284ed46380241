/*
 * Sends a release on the suitcase to its lock puzzle or its opened view, by the puzzle's own flag,
 * and picks the way back by where the player arrived from.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kCupboard = "city2-house-inside-bedroom-tvCupboard";

// The closed suitcase, reached from the bedroom or the TV cupboard: back goes where the player
// came from.
class Suitcase : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom"));
        // Comes after the preamble, which is given the bedroom: set any earlier, the cupboard's
        // name could be replaced by it.
        if (rooms::cameFrom({kCupboard})) kivo->theatre->setPreviousStageName(std::string(kCupboard));
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "suitcase") return;
        kivo->theatre->changeStage(rooms::twin(
            *stage, "city2-house-inside-bedroom-suitcase-puzzle", "suitcaseUnlocked",
            "city2-house-inside-bedroom-suitcase-puzzle", "city2-house-inside-bedroom-suitcase-open"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Suitcase, "game.stages.city2.house.inside.bedroom.suitcase.stage")
