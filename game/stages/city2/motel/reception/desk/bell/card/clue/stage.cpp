#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/navigation/locations.h"
#include "kivo/stage/room_script.h"

namespace {

// The card under UV light: reading it puts the hangar on the map.
class CardClue : public RoomScript {
  public:
    void onBuild() override {
        // Back to the bell, past the card.
        rooms::preamble("city2", std::string("city2-motel-reception-desk-bell"));
        rooms::arrivalSound(rooms::sounds::paper, {"city2-motel-reception-desk-bell"});
        stage->performWithDelay(1000, [](const Json&) {
            if (kivo->locations && !kivo->locations->isLocationUnlocked("hangar"))
                kivo->locations->unlockLocation("hangar");
        });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CardClue, "game.stages.city2.motel.reception.desk.bell.card.clue.stage")
