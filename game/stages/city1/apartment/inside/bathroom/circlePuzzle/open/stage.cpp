#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The opened container: it opens audibly only when coming in from the bathroom or the puzzle.
class CircleOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bathroom"));
        const auto& last = kivo->theatre->getLastVisitedStageID();
        if (last && (*last == "game-stages-city1-apartment-inside-bathroom" ||
                     *last == "game-stages-city1-apartment-inside-bathroom-circlePuzzle"))
            kivo->audio->play("apartment-inside-bathroom-containerOpen");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CircleOpen, "game.stages.city1.apartment.inside.bathroom.circlePuzzle.open.stage")
