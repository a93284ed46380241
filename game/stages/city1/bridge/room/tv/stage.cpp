/*
 * Plays the recorded clue on the television close-up when the video tape is used there. Building
 * the stage and using the tape both go through showTvState(), which reads the stored flag, so a
 * rebuilt stage settles on the same picture. A tape without the recording is kept and gets a
 * remark instead.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room/tv_state.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The starting room's TV up close: the video tape plays the clue once it has been recorded.
class Tv : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-room"));
        showTvState(*stage);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "videoTape") return false;
        if (!rooms::isSet(stage->getFlag("clueRecorded", "city1-apartment-inside-mainRoom-tv-vhs"))) {
            kivo->messages->show("|The tape is blank. There's nothing on it to play.|");
            return true;
        }
        kivo->inventory->dropItem("videoTape");
        stage->setFlag("cluePlaying", true);
        // The flag has to be set first: with it unset, showTvState() would hide the clue props
        // instead of the static.
        showTvState(*stage);
        stage->showProp("clueBackground");
        stage->showProps("dot");
        kivo->audio->stop("generic-tvStatic");
        kivo->audio->play("apartment-inside-mainRoom-vcrInsert");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Tv, "game.stages.city1.bridge.room.tv.stage")
