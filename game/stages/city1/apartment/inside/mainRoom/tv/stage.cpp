/*
 * Takes the video tape when it is used on a prop here, marks it as inserted in the recorder and
 * moves on to the recorder's stage.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kRecorder = "city1-apartment-inside-mainRoom-tv-vhs";

// The main room's television: the tape used on it goes straight into the recorder below.
class Tv : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-apartment-inside-mainRoom")); }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "videoTape") return false;
        // Both flags are the recorder's and must be set before the change of stage, since its
        // onBuild reads them to name the slot and to show or hide the tape.
        stage->setFlag("tapePlaced", false, kRecorder);
        stage->setFlag("tapeInserted", true, kRecorder);
        kivo->inventory->dropItem("videoTape");
        kivo->audio->play("apartment-inside-mainRoom-vcrInsert");
        stage->performWithDelay(50, [](const Json&) { kivo->theatre->changeStage(kRecorder); });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Tv, "game.stages.city1.apartment.inside.mainRoom.tv.stage")
