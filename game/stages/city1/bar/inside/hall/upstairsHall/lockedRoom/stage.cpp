/*
 * Builds the room from what other stages leave behind: a visit to bar::kDiary brings in the phone,
 * and two seen flags under bar::kPhone start the chapter's end. Until phoneMoved is set,
 * flashPhone keeps re-arming itself on the phoneBattery timer; after that, updateScreen shows the
 * phone on the table. endChapter runs through nested stage timers, each started when the one
 * before it fires.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace {

// The locked room: once the diary has been read the damaged phone beeps under the table, and
// once its two telling screens have been seen the story moves to the second city.
class LockedRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kUpstairs));
        // Tested at build, so the ending starts on coming back to this room, not while the phone
        // is open. The rest of the build still runs before the first timer fires.
        if (rooms::isSet(stage->getFlag("carRepairSeen", bar::kPhone)) &&
            rooms::isSet(stage->getFlag("mindSeen", bar::kPhone)))
            endChapter();
        for (const char* id : {"carRepair", "mind", "lowBattery", "phone", "phoneUnderTable", "home"})
            stage->hideProp(id);
        // The props were hidden above, so before the diary visit the room shows no phone at all.
        if (!kivo->theatre->hasStageBeenVisited(bar::kDiary)) return;
        if (rooms::isSet(stage->getFlag("phoneMoved")))
            updateScreen();
        else
            flashPhone(500, 0.01);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "phoneUnderTable") return;
        // The flashing stops before the prop is hidden, since a waiting tick would show it again.
        stage->cancelTimer("phoneBattery");
        // Makes the next build take the updateScreen branch instead of flashing.
        stage->setFlag("phoneMoved", true);
        stage->hideProp("phoneUnderTable");
        kivo->theatre->changeStage(bar::kPhone);
    }

    // The phone on the table, showing the screen it was left on.
    void updateScreen() {
        stage->showProp("phone");
        Json screen = stage->getFlag("screen", bar::kPhone);
        if (!screen.is_string()) screen = "mind";
        stage->setFlag("screen", screen, bar::kPhone);
        for (const char* id : {"home", "carRepair", "mind", "lowBattery"}) stage->hideProp(id);
        stage->showProp(screen.get<std::string>());
    }

    // Unseen but touchable, then lit with a faint beep, a second each, while the room stands.
    void flashPhone(double delay, double alpha) {
        // Cancelling by name keeps a single chain running. From the build's call the phone turns
        // up unseen at 500 ms, lights with a beep at 1500 ms and goes dark at 2500 ms.
        stage->cancelTimer("phoneBattery");
        stage->performWithDelay(
            delay,
            [this, alpha](const Json&) {
                Prop* phone = stage->getProp("phoneUnderTable");
                if (!phone) return;
                phone->show();
                rooms::setAlpha(*phone, alpha);
                if (alpha == 1) {
                    pockle::AudioPlayOptions quiet;
                    quiet.volume = 0.1;
                    kivo->audio->play("generic-beep", quiet);
                }
                flashPhone(1000, alpha == 1 ? 0.01 : 1);
            },
            1, "phoneBattery");
    }

  private:
    // Counted from the build, the area changes at 100 ms, the HUD hides and the house unlocks at
    // 200 ms, and the exit comes at 5200 ms.
    void endChapter() {
        stage->performWithDelay(100, [this](const Json&) {
            kivo->theatre->setPreviousStageName(std::nullopt);
            kivo->locations->setArea("city2");
            stage->performWithDelay(100, [this](const Json&) {
                if (kivo->hud) kivo->hud->hide();
                // The seen flags are not cleared here, so a later build can come this way again
                // with the house already unlocked.
                if (!kivo->locations->isLocationUnlocked("house"))
                    kivo->locations->unlockLocation("house", false, true);
                stage->performWithDelay(5000, [](const Json&) {
                    if (kivo->frontend) kivo->frontend->hidePopup();
                    rooms::exitGateway(3, bar::kHouse);
                    if (kivo->hud) kivo->hud->show();
                });
            });
        });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LockedRoom, "game.stages.city1.bar.inside.hall.upstairsHall.lockedRoom.stage")
