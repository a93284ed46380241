/*
 * Takes a device through three phases held in saved flags: silent until the computer's 2faSent
 * flag is set, blinking and beeping until pressed, then repeating the code on later presses.
 * onBuild works out the phase on entry, onUpdate runs the blink, and onPropRelease ends it by
 * saving kCodeSeen. setFlash changes _state, the flash prop and the saved flash flag together, so
 * they stay in step.
 */
#include <algorithm>
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/messages.h"

namespace {

constexpr const char* kFlashState = "smartSpeaker-flashState";
constexpr const char* kCodeSeen = "smartSpeaker-codeSeen";

// The assistant device: quiet until the two-factor code is sent to it, then blinking until
// pressed, then showing the code.
class SmartSpeaker : public RoomScript {
  public:
    void onBuild() override {
        const Json stored = kivo->flags->get(kFlashState);
        setFlash(stored.is_string() ? stored.get<std::string>() : "off");
        if (!codeSeen()) stage->hideProp("pin");
        // Decided at build time; onUpdate tests this field and does not read the flags again.
        _flashing = codeSent() && !codeSeen();
        if (!_flashing) setFlash("off");
        if (codeSeen()) stage->showProp("flash");
    }

    void onUpdate(double) override {
        ++frames;
        if (frames % 30 != 0 || !_flashing) return;
        // The beat counts frames, not time. The state flips at frames 30, 60, 90 and so on, and as
        // the beep goes with the flips to on, it sounds once in 60 frames.
        const bool on = _state != "on";
        setFlash(on ? "on" : "off");
        if (!on) return;
        std::string name = stage->getName();
        std::replace(name.begin(), name.end(), '/', '-');
        // The slashes were turned into dashes above so that the name can match here; other stages
        // running the script get the fainter beep.
        const double volume = name == "city1-apartment-inside-mainRoom-smartDevice" ? 0.25 : 0.05;
        kivo->audio->play("generic-beep", Json{{"volume", volume}});
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "speaker") return;
        if (!codeSent()) {
            kivo->messages->show("|It's one of those Fenwold-E assistant devices.|");
        } else if (!codeSeen()) {
            stage->showProp("pin");
            // From here codeSeen() holds, so the next press gives the code itself and later builds
            // leave the pin visible.
            kivo->flags->set(kCodeSeen, true);
            _flashing = false;
            setFlash("on");
            kivo->messages->show("|Did I just hack myself?|");
            kivo->audio->play("house-blipYes");
        } else {
            kivo->messages->show("|The code is 804736.|");
        }
    }

    long frames = 0;

  private:
    bool codeSent() const {
        return rooms::isSet(stage->getFlag("2faSent", "city1-apartment-inside-mainRoom-computer"));
    }
    bool codeSeen() const { return rooms::isSet(kivo->flags->get(kCodeSeen)); }

    void setFlash(const std::string& state) {
        _state = state;
        // If the stage has no States prop of this name, the state is still kept and saved.
        if (auto* flash = dynamic_cast<States*>(stage->getProp("flash"))) flash->setState(state);
        kivo->flags->set(kFlashState, state);
    }

    bool _flashing = false;
    std::string _state = "off";
};

}  // namespace

KIVO_ROOM_SCRIPT(SmartSpeaker, "game.scripts.smartSpeaker")
