/*
 * Flickers a room's lights through a self-renewing chain of alpha transitions, or shows a clue in
 * place of the flicker when the stage's cluePlaying flag is set. onBuild makes that choice on
 * entry; after the first call to fade(), the end of the first light's transition starts the
 * opposite fade. The same flag decides whether releasing the television opens its close-up or
 * shows a message.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The back room off the alley: a television's light flickering on the walls.
class AlleyRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-street-alley"));
        _lights = stage->getPropsWithProperty("isLight", true);
        // The clue parts start hidden on each build; startClueAnim() brings them back if the clue
        // is playing.
        stage->hideProp("clueBackground");
        stage->hideProps("dot");
        if (cluePlaying()) {
            for (std::size_t i = 1; i <= _lights.size(); ++i) {
                // These names must match the ones fade() builds: the step's name and the light's
                // number counted from 1, such as darken1 or lighten3.
                stage->cancelTransition("darken" + std::to_string(i));
                stage->cancelTransition("lighten" + std::to_string(i));
            }
            stopStatic();
            startClueAnim();
        } else {
            fade("lighten", 1);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        // The focus taken here is given back in onPropRelease, which tests for the same prop.
        if (prop.getID() == "tv") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "tv") return;
        rooms::releaseFocus(*stage);
        if (cluePlaying())
            kivo->theatre->changeStage("city1-apartment-alleyRoom-tv");
        else
            kivo->messages->show("|Nothing good is ever on.|");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        // Not consumed: the touched prop answers as to a plain touch.
        if (item == "videoTape") kivo->messages->show("|The video recorder under it is broken.|");
        return false;
    }

    bool onGoToPreviousStage() override {
        kivo->audio->play("generic-doorClose");
        return false;
    }

    void stopStatic() { stage->hideProps("static"); }

    void startClueAnim() {
        stage->showProp("clueBackground");
        stage->showProps("dot");
    }

  private:
    bool cluePlaying() const { return rooms::isSet(stage->getFlag("cluePlaying")); }

    // One step of the flicker: every light to alpha over one drawn time; the first light's end
    // starts the other step.
    void fade(const std::string& name, double alpha) {
        if (_lights.empty()) return;
        // Drawn once per step and used for all the lights, so they brighten and dim together.
        const double time = Pockle.Random.inRange(100, 500);
        for (std::size_t i = 0; i < _lights.size(); ++i) {
            // The first light needs a visual for the flicker to go on, because the callback that
            // starts the next step hangs on its transition alone.
            if (!_lights[i]->getVisual()) continue;
            const std::string own = name + std::to_string(i + 1);
            // Ends a transition left over under this name before a new one takes the name.
            stage->cancelTransition(own);
            engine::TransitionParams params;
            params.time = time;
            params.values = {{"alpha", alpha}};
            if (i == 0) {
                // Worked out now and captured as a bool, since name is a reference that may be
                // gone when the transition ends.
                const bool brighten = name == "lighten";
                params.onComplete = [this, brighten] {
                    // A lighten to 1 is followed by a darken to 0.01, and that by a lighten to 1
                    // again.
                    fade(brighten ? "darken" : "lighten", brighten ? 0.01 : 1);
                };
            }
            stage->newTransition(_lights[i]->getVisual(), params, "to", own);
        }
    }

    // A light's place in this list gives it its transition number, so the order must not change
    // while transitions run.
    std::vector<Prop*> _lights;
};

}  // namespace

KIVO_ROOM_SCRIPT(AlleyRoom, "game.stages.city1.apartment.alleyRoom.stage")
