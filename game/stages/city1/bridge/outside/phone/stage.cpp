/*
 * Runs a payphone whose state rests on a shared ringing flag and two local switches, one for the
 * lifted handset and one for the call in progress. While the flag is set, ringPhone() and pause()
 * call each other through one named timer. Lifting a ringing phone starts the timed voice lines,
 * and endCall() then records the call and moves on to the flashback. During the call onUpdate()
 * keeps the cursor and the HUD away.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/outside/bridge_outside.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/messages.h"

namespace {

using namespace bridge_outside;

// The payphone close-up: answering the ringing phone plays the call, then the flashback.
class Payphone : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kHub));
        for (const char* id : {"phoneAnswered", "phoneAnsweredLit", "phoneLight", "blocker"})
            stage->hideProp(id);
        kivo->audio->stop(kRing);
        if (ringing()) ringPhone();
    }

    void onPropRelease(Prop& prop, const Json&) override {
        // Presses are ignored during the call, so the handset cannot be put down before endCall().
        if (prop.getID() != "phone" || _doingCutscene) return;
        if (_pickedUp) {
            stage->hideProp("phoneAnsweredLit");
            stage->hideProp("phoneAnswered");
            kivo->audio->play("bridge-phonePutdown");
            prop.setVerb("pickUp");
            _pickedUp = false;
            return;
        }
        // Both halves of the ringing cycle use this timer name, so one cancel stops whichever is
        // waiting.
        stage->cancelTimer("ring");
        kivo->audio->play("bridge-phonePickup");
        prop.setVerb("putDown");
        _pickedUp = true;
        if (!ringing()) {
            stage->showProp("phoneAnswered");
            return;
        }
        stage->showProp("blocker");
        // From here onUpdate() shows the bars and holds the cursor off until endCall() or
        // onDestroy() returns it.
        _doingCutscene = true;
        stage->hideProp("phoneLight");
        kivo->audio->stop(kRing);
        stage->showProp("phoneAnsweredLit");
        // Times are milliseconds from the pickup, not gaps between lines. The last line starts at
        // 7000 and the call ends at 8000.
        const std::pair<double, const char*> lines[] = {{500, "phone-concernedFriend_shesGone1"},
                                                        {3500, "phone-concernedFriend_shesGone2"},
                                                        {5000, "phone-concernedFriend_shesGone3"},
                                                        {7000, "phone-concernedFriend_shesGone4"}};
        for (const auto& [at, line] : lines)
            stage->performWithDelay(at, [line = line](const Json&) { kivo->audio->play(line); });
        stage->performWithDelay(8000, [this](const Json&) { endCall(); });
    }

    void onUpdate(double) override {
        for (const char* id : {"topBar", "bottomBar"})
            if (Prop* bar = stage->getProp(id)) rooms::setAlpha(*bar, _doingCutscene ? 1 : 0.01);
        if (!_doingCutscene) return;
        Pockle.Cursor.sleep();
        Pockle.Cursor.hide();
        Pockle.Cursor.disable();
        kivo->audio->stop(kRing);
        if (kivo->hud) kivo->hud->hide();
    }

    void onDestroy() override {
        kivo->audio->stop(kRing);
        // Left mid-call: the cursor the call took is given back.
        if (_doingCutscene) Pockle.Cursor.enable();
    }

    void ringPhone() {
        stage->cancelTimer("ring");
        if (!ringing()) return;
        stage->showProp("phoneLight");
        kivo->audio->play(kRing);
        stage->performWithDelay(
            2000, [this](const Json&) { pause(); }, 1, "ring");
    }

  private:
    bool ringing() const { return rooms::isSet(stage->getFlag("phoneRinging", kPhone)); }

    // The dark half of the cycle: 2 seconds lit, 2 seconds dark. The flag is read again, so the
    // cycle ends once ringing is cleared.
    void pause() {
        stage->cancelTimer("ring");
        stage->hideProp("phoneLight");
        if (ringing())
            stage->performWithDelay(
                2000, [this](const Json&) { ringPhone(); }, 1, "ring");
    }

    void endCall() {
        stage->setFlag("phoneCallHeard", true, kPhone);
        kivo->messages->hide();
        // With this cleared, later pickups take the plain branch without a call.
        stage->setFlag("phoneRinging", false, kPhone);
        stage->setFlag("phoneAnswered", true, kPhone);
        kivo->flags->set("currentFlashback", "driving");
        // Coming from the flashback just flashes the stage. Otherwise the flashback plays if it is
        // unseen or replays are allowed.
        const auto& last = kivo->theatre->getLastVisitedStageID();
        if (last && *last == "game-stages-flashback") {
            stage->flash();
        } else if (!rooms::isSet(kivo->flags->get("flashbackSeen-driving")) ||
                   rooms::isSet(Pockle.Settings.get("flashbacksAllowReplays"))) {
            kivo->theatre->changeStage("flashback");
        }
        // The handset still counts as lifted, so the next release on the phone puts it down.
        _doingCutscene = false;
        Pockle.Cursor.enable();
        stage->hideProp("blocker");
    }

    bool _pickedUp = false;
    bool _doingCutscene = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Payphone, "game.stages.city1.bridge.outside.phone.stage")
