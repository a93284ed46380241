/*
 * Runs a puzzle of pressing lights in order. A press fades the light out; the release adds its
 * index to the record and, a second later, fades it back in, and the end of that fade checks the
 * record against the required sequence. A match sets the boxOpen flag, darkens the lights and
 * shows the open box and knife after half a second. On later builds onBuild restores the solved
 * look from that flag.
 */
#include "kivo/stage/stage.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The cabin's box of lights: a light goes dark while pressed and comes back a moment after its
// release; pressed in the right order they open the box on the camping knife.
class CabinLights : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway3-cabin"));
        requiredSequence = stage->getData("requiredSequence");
        lights = stage->getProps("light");
        stage->hideProp("boxOpenLightsOn");
        if (open()) {
            for (Prop* light : lights) rooms::setAlpha(*light, 0.01);
            stage->showProp("boxOpen");
            rooms::itemProp(*stage, "knife", "campingKnife", true);
        } else {
            stage->hideProp("boxOpen");
            stage->hideProp("knife");
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "light" || open()) return;
        rooms::holdFocus(*stage, prop);
        if (kivo->audio) kivo->audio->play("generic-buttonOut", Json{{"volume", 0.5}});
        fade(prop, 0.01, 250);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "light") return;
        // Focus is let go before the open test, because the box may have opened between this
        // light's press and its release.
        rooms::releaseFocus(*stage);
        if (open()) return;
        // The record grows here, but the check waits for the 1000 ms delay and the 500 ms fade, so
        // it also sees lights released in the meantime.
        rooms::slidingWindow(record, rooms::indexOf(prop), requiredSequence);
        Prop* light = &prop;
        stage->performWithDelay(
            1000, [this, light](const Json&) { fade(*light, 1, 500, [this] { checkCurrentSequence(); }); });
    }

    void checkCurrentSequence() {
        if (rooms::everyPiece(record, requiredSequence)) onCorrectSequence();
    }

    void onCorrectSequence() {
        // Fades of several lights can end after the match; this stops a second one from repeating
        // the sound and the timer.
        if (open()) return;
        for (Prop* light : lights) fade(*light, 0.01, 250);
        // Set ahead of the delay, so presses are refused from this moment and not from when the
        // box appears.
        stage->setFlag("boxOpen", true);
        stage->performWithDelay(500, [this](const Json&) {
            stage->showProp("boxOpen");
            stage->showProp("knife");
            rooms::play("street-vanToolboxOpen");
        });
    }

    Json requiredSequence;
    std::vector<Json> record;
    std::vector<Prop*> lights;

  private:
    bool open() const { return rooms::isSet(stage->getFlag("boxOpen")); }

    // One fade of a light, under its own name so that a newer one replaces it.
    void fade(Prop& light, double alpha, double time, std::function<void()> done = nullptr) {
        // The index has to differ between lights, or two of them would cancel each other's fades.
        const std::string name = "light" + std::to_string(rooms::indexOf(light));
        stage->cancelTransition(name);
        engine::TransitionParams params;
        params.time = time;
        params.values = {{"alpha", alpha}};
        params.onComplete = std::move(done);
        stage->newTransition(light.getVisual(), params, "to", name);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CabinLights, "game.stages.world.temple.outside.walkway3.cabin.lights.stage")
