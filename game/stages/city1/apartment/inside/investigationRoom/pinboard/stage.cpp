#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"

namespace {

// The pinboard's close-up: the voice line plays on the first visit of the game only.
class Pinboard : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-investigationRoom"));
        if (rooms::isSet(stage->getFlag("introTextSeen"))) return;
        stage->setFlag("introTextSeen", true);
        stage->performWithDelay(
            500, [](const Json&) { kivo->audio->play("will-locations-will_apartment_investigation"); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Pinboard, "game.stages.city1.apartment.inside.investigationRoom.pinboard.stage")
