/*
 * Decides on entry whether the payphone should ring, using flags stored under the phone's stage so
 * that both stages agree. Finding a scrap starts the ringing unless it is already on or the call
 * has been heard. A ring cycle then repeats through timers, and pressing the phone stops the sound
 * and opens the close-up.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/outside/bridge_outside.h"
#include "kivo/core/core.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace bridge_outside;

// The hub outside the tunnel: the payphone rings here once a scrap of the letter has been found.
class Outside : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-tunnel"));
        stage->hideProp("phoneLight");
        const bool scrap = kivo->inventory->hasItemBeenPickedUp("scrapOfLetter1") ||
                           kivo->inventory->hasItemBeenPickedUp("scrapOfLetter2");
        // Without the test for a heard call, a scrap in hand would start the phone again on each
        // visit.
        if (scrap && !rooms::isSet(stage->getFlag("phoneRinging", kPhone)) &&
            !rooms::isSet(stage->getFlag("phoneCallHeard", kPhone))) {
            stage->setFlag("phoneJustStartedRinging", true, kPhone);
            stage->setFlag("phoneRinging", true, kPhone);
        }
        // A new ring waits 500 ms and clears its marker as it begins. Later visits find the marker
        // cleared and resume almost at once.
        if (rooms::isSet(stage->getFlag("phoneJustStartedRinging", kPhone))) {
            stage->performWithDelay(500, [this](const Json&) {
                stage->setFlag("phoneJustStartedRinging", false, kPhone);
                ringPhone();
            });
        } else if (rooms::isSet(stage->getFlag("phoneRinging", kPhone))) {
            stage->performWithDelay(1, [this](const Json&) { ringPhone(); });
        }
        const auto& last = kivo->theatre->getLastVisitedStageID();
        // Returning from the flashback unlocks the bridge location, unless it is unlocked already.
        if (last && *last == "game-stages-flashback" && !kivo->locations->isLocationUnlocked("bridge"))
            stage->performWithDelay(
                500, [](const Json&) { kivo->locations->unlockLocation("bridge", false, true); });
        rooms::flashbackTrigger(*stage, "drivingNoCar");
        kivo->inventory->dropItem("glassPlate");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "phone") return;
        kivo->audio->stop(kRing);
        kivo->theatre->changeStage(kPhone);
    }

    // Rings for as long as the stage stands.
    void ringPhone() {
        stage->showProp("phoneLight");
        kivo->audio->play(kRing);
        // The light is on for 2 seconds and off for 2, so the sound is played every 4 seconds.
        stage->performWithDelay(2000, [this](const Json&) {
            stage->hideProp("phoneLight");
            stage->performWithDelay(2000, [this](const Json&) { ringPhone(); });
        });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Outside, "game.stages.city1.bridge.outside.stage")
