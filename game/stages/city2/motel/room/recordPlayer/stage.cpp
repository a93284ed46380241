/*
 * Takes the record from the player, starts it turning and keeps its beeps written on screen. Using
 * the item sets the recordPlaced flag, and a later onBuild goes by that flag straight to the clue
 * without the scratch or the pause.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kPlayer = "city2-motel-room-recordPlayer";
const char* const kClue = "|[BEEP ... BEEP-BEEP ... BEEP-BEEP ... BEEP ... BEEP ... BEEP-BEEP]|";

// The record player: once the record is on, its beeps stay on screen while the view is open.
class RecordPlayer : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        if (rooms::isSet(stage->getFlag("recordPlaced", kPlayer)))
            showClue();
        else
            stage->hideProp("recordAnimation");
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        // False tells the caller that this item was not used here; nothing has been changed by
        // then.
        if (itemId != "record") return false;
        rooms::play("motel-recordPlace");
        stage->showProp("recordAnimation");
        auto* turning = dynamic_cast<Animation*>(stage->getProp("recordAnimation"));
        // The record lies still during the scratch and resumes with the beeps 500 ms later. The
        // cast gives null if the prop is missing or is no Animation, and then only the turning is
        // skipped.
        if (turning) turning->pause();
        rooms::useUp(itemId);
        // Set before the delay, so leaving within that half second still finds the record placed
        // next time.
        stage->setFlag("recordPlaced", true, kPlayer);
        kivo->messages->show("|[RECORD SCRATCH]|");
        rooms::play("motel-recordScratch");
        stage->performWithDelay(500, [this](const Json&) {
            rooms::play("motel-beepClue");
            showClue();
            if (auto* a = dynamic_cast<Animation*>(stage->getProp("recordAnimation"))) a->resume();
        });
        return true;
    }

  private:
    void showClue() {
        kivo->messages->show(kClue);
        // Shown once above and then again each second, so the clue does not depend on how long one
        // message lasts.
        stage->performWithDelay(
            1000, [](const Json&) { kivo->messages->show(kClue); }, 0);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(RecordPlayer, "game.stages.city2.motel.room.recordPlayer.stage")
