/*
 * Drives a set of lights in two alternating modes, each a chain of timers that schedules its own
 * next call. While idle, flash turns the lights on and off together; releasing the button cancels
 * that chain, and step then shows single lights from the stage's sequence before handing back to
 * flashing. The playing flag marks the second mode and is cleared once the list runs out.
 */
#include "kivo/stage/stage.h"

#include <cstddef>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The light gadget by the third walkway: all its lights flash while it idles; its button plays a
// sequence of single lights.
class LightGadget : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway3"));
        lights = stage->getProps("light");
        sequence = rooms::listOf(stage->getData("sequence"));
        const Json time = stage->getData("flashTime");
        if (time.is_number()) flashTime = time.get<double>();
        startFlashing();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::holdFocus(*stage, prop);
        setButtonAlpha(1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        setButtonAlpha(0.01);
        startSequence();
    }

    void startFlashing() { flash(Pockle.Random.inRange(0, 1) == 1); }

    void startSequence() {
        // Without this, a second release would start another chain of steps running through the
        // first.
        if (playing) return;
        playing = true;
        // Each flash schedules one successor and stores its timer here, so cancelling the latest
        // ends the whole idle chain.
        stage->cancelTimer(idleTimer);
        hideAllLights();
        step(0);
    }

    void showAllLights() {
        for (Prop* light : lights) light->show();
    }
    void hideAllLights() {
        for (Prop* light : lights) light->hide();
    }

    std::vector<Prop*> lights;
    std::vector<Json> sequence;
    // How long one step of the sequence lasts when the stage data gives no number; the idle flash
    // has its own fixed 500.
    double flashTime = 600;
    bool playing = false;
    std::string idleTimer;

  private:
    void flash(bool lit) {
        if (lit) {
            beep();
            showAllLights();
        } else {
            hideAllLights();
        }
        idleTimer = stage->performWithDelay(500, [this, lit](const Json&) { flash(!lit); });
    }

    void step(std::size_t n) {
        hideAllLights();
        // Reached after the last entry, and at once when the sequence is empty, so flashing
        // resumes either way.
        if (n >= sequence.size()) {
            playing = false;
            startFlashing();
            return;
        }
        beep();
        const Json& number = sequence[n];
        // Lights are numbered from 1, so 3 shows lights[2]. An entry that isn't a valid number
        // still beeps and takes its time, but with the lights dark.
        if (number.is_number_integer() && number.get<int>() >= 1 &&
            static_cast<std::size_t>(number.get<int>()) <= lights.size())
            lights[number.get<int>() - 1]->show();
        stage->performWithDelay(flashTime, [this, n](const Json&) { step(n + 1); });
    }

    void setButtonAlpha(double alpha) {
        for (const char* id : {"button", "buttonPressLight"})
            if (Prop* p = stage->getProp(id)) rooms::setAlpha(*p, alpha);
    }

    static void beep() {
        if (kivo->audio) kivo->audio->play("generic-beep", Json{{"volume", 0.5}});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LightGadget, "game.stages.world.temple.outside.walkway3.gadget.stage")
