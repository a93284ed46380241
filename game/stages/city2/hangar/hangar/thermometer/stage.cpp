/*
 * Shows the loose or the tied wool, depending on two flags, and ties it on when the loose end is
 * pressed and released. A chain of transitions, each starting the next, keeps the loose end
 * swinging for as long as the stage finds it.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

constexpr const char* kThermometer = "city2-hangar-hangar-thermometer";

// The thermometer on the floor: the wool's end, once lowered from the ladder, sways until it is
// tied on.
class FloorThermometer : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        stage->hideProp("string");
        stage->hideProp("stringAttached");
        if (rooms::isSet(stage->getFlag("woodPlaced", "city2-hangar-outside-ladder")))
            stage->showProp(rooms::isSet(stage->getFlag("thermometerAttached", kThermometer))
                                ? "stringAttached"
                                : "string");
        // The draw picks the first direction: 51 or more starts towards -0.5, anything lower
        // towards 0.5. It is started even when the wool is hidden.
        sway(Pockle.Random.inRange(1, 100) > 50);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "string") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "string") return;
        rooms::releaseFocus(*stage);
        // Stored at once, so the tied wool also appears in the closer view and on the floor.
        stage->setFlag("thermometerAttached", true, kThermometer);
        stage->hideProp("string");
        stage->showProp("stringAttached");
    }

  private:
    void sway(bool left) {
        // Looked up again for each swing, so the chain ends by itself if the prop or its visual is
        // gone.
        Prop* string = stage->getProp("string");
        if (!string || !string->getVisual()) return;
        engine::TransitionParams params;
        params.time = 500;
        params.delay = 100;
        params.values = {{"rotation", left ? -0.5 : 0.5}};
        // Each end starts the opposite swing: 100 ms of rest and 500 ms of turning, so there and
        // back takes 1200 ms.
        params.onComplete = [this, left] { sway(!left); };
        stage->newTransition(string->getVisual(), params);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorThermometer, "game.stages.city2.hangar.hangar.thermometer.stage")
