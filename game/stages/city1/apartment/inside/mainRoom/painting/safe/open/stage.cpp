/*
 * Runs the opening lines with the main room's name and plays the safe's opening sound each time
 * the stage is built.
 */
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"

namespace {

// The open safe with the video tape.
class OpenSafe : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-mainRoom"));
        kivo->audio->play("apartment-inside-mainRoom-safeOpen");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(OpenSafe, "game.stages.city1.apartment.inside.mainRoom.painting.safe.open.stage")
