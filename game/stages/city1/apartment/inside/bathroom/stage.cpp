/*
 * Shows the circle puzzle's panels from the bathroom and leads into the puzzle. It keeps no state
 * of its own: the build reads the panel flags stored under the puzzle's stage, and a release on
 * the puzzle reads puzzleOpen there to choose between the puzzle and its opened container.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kCircle = "city1-apartment-inside-bathroom-circlePuzzle";

// The bathroom: its wall panels show the circle puzzle's current pattern.
class Bathroom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-hall"));
        for (Prop* slice : stage->getProps("slice")) {
            const std::string n = flat::indexText(*slice);
            // The name must stay the same as the one the puzzle builds, such as slice3Pressed for
            // index 3.
            rooms::setAlpha(*slice,
                            rooms::isSet(stage->getFlag("slice" + n + "Pressed", kCircle)) ? 1 : 0.01);
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "circlePuzzle") return;
        kivo->theatre->changeStage(rooms::isSet(stage->getFlag("puzzleOpen", kCircle))
                                       ? "city1-apartment-inside-bathroom-circlePuzzle-open"
                                       : kCircle);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bathroom, "game.stages.city1.apartment.inside.bathroom.stage")
