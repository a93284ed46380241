/*
 * Keeps a prop fading in and out in a repeating cycle and gives it a fresh left or right state at
 * the start of each round. choose() sets the state while the prop is almost invisible, then chains
 * two fades, and the end of the second calls choose() again.
 */
#include <functional>
#include <optional>
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

// The green man points left or right at random, never more than four times the same way, and
// changes while faded out.
class GreenMan : public PropScript {
  public:
    void onBuild() override { choose(); }

    std::optional<std::string> previousState;
    int currentDuplicates = 0;
    int maxDuplicates = 3;

  private:
    void choose() {
        std::string draw = Pockle.Random.coinFlip() ? "left" : "right";
        if (previousState && *previousState == draw) {
            // The counter holds repeats after the first showing: four lefts in a row bring it to
            // 3, and a fifth makes it 4, so that draw turns into right and the count starts again
            // at 0.
            if (++currentDuplicates > maxDuplicates) {
                currentDuplicates = 0;
                draw = draw == "left" ? "right" : "left";
            }
        } else {
            currentDuplicates = 0;
        }
        previousState = draw;
        if (auto* man = dynamic_cast<States*>(prop)) man->setState(draw);
        rooms::setAlpha(*prop, 0.01);
        fade(1, [this] { fade(0.01, [this] { choose(); }); });
    }

    void fade(double alpha, std::function<void()> then) {
        // Without a stage or a visual the next step is never called, which ends the cycle.
        if (!stage || !prop->getVisual()) return;
        stage->cancelTransition("greenManFade");
        engine::TransitionParams params;
        params.time = 500;
        params.delay = 1000;
        params.values = {{"alpha", alpha}};
        params.onComplete = [this, alpha, then = std::move(then)] {
            rooms::setAlpha(*prop, alpha);
            then();
        };
        stage->newTransition(prop->getVisual(), params, "to", "greenManFade");
    }
};

}  // namespace

KIVO_PROP_SCRIPT(GreenMan, "game.stages.city1.bridge.outside.trafficLight.greenMan")
