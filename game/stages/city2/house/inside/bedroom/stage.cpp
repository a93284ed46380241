#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/navigation/locations.h"
#include "kivo/stage/room_script.h"

namespace {

// The bedroom: the dot plate once laid, the TV's clue once the cabinet is open, and the motel on
// the map from then on.
class Bedroom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside"));
        if (!rooms::isSet(stage->getFlag("platePlaced", "city2-house-inside-bedroom-dots")))
            stage->hideProp("plate");
        if (rooms::isSet(stage->getFlag("tvCabinetUnlocked", "city2-house-inside-bedroom-gears-open"))) {
            if (!kivo->locations->isLocationUnlocked("motel"))
                kivo->locations->unlockLocation("motel", false, true);
        } else {
            stage->hideProp("tvClue");
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bedroom, "game.stages.city2.house.inside.bedroom.stage")
