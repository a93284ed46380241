/*
 * Plays a marble run: using the glowing ball item sends the "ball" prop through a chain of
 * transitions, and the end of the chain shows the glowing numbers and makes the ball ready to be
 * picked up. The flag "ballDropped" carries the state between visits, so onBuild can put the ball
 * straight at its resting place. Pressing the resting ball takes it back into the inventory and
 * hides the numbers again.
 */
#include "kivo/stage/stage.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kCase = "city2-house-inside-gun";

// The marble run: the glowing ball rolls down to the end of the track and waits there until the
// glass case takes it.
class BallPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house"));
        stage->hideProp("ball");
        // The scratched numbers light up only with the glowing ball at the end of the run.
        stage->hideProp("glowingNumbers");
        // Once the gun stage has "frameUnlocked" set, the ball stays hidden here even if
        // "ballDropped" is still set.
        if (rooms::isSet(stage->getFlag("ballDropped")) &&
            !rooms::isSet(stage->getFlag("frameUnlocked", kCase)))
            placeBall(false);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "glowingBall") return false;
        placeBall(true);
        // Set as the roll begins, not when it ends, so a player who leaves halfway finds the ball
        // at the end of the track on the next build.
        stage->setFlag("ballDropped", true);
        return rooms::useUp(item);
    }

    void onPropPress(Prop& prop, const Json&) override {
        // The ball takes no press while it rolls.
        if (prop.getID() != "ball" || _rolling) return;
        stage->setFlag("ballDropped", false);
        kivo->inventory->pickupItem("glowingBall");
        stage->hideProp("ball");
        stage->hideProp("glowingNumbers");
    }

    bool onGoToPreviousStage() override {
        // Silences a roll that is still under way when the player goes back.
        kivo->audio->stop("house-marbleDrop");
        kivo->audio->stop("house-marbleRoll");
        return false;
    }

    // The roll, step by step; the instant form places the ball at once without a sound.
    void placeBall(bool animated) {
        Prop* ball = stage->getProp("ball");
        if (!ball || !ball->getVisual()) return;
        auto& screen = engine::display::Display::current();
        // All track points are offsets from the content centre, converted to the stage's layer
        // because the ball's x and y are set in that space.
        const auto c = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY());
        auto visual = ball->getVisual();
        if (animated) stage->showProp("ball");
        visual->x = c.x - 221.1;
        visual->y = c.y - 108.5;
        visual->rotation = 0;
        // Without a verb until arrive() sets "pickUp".
        ball->setVerb(nullptr);
        struct Step {
            std::vector<std::pair<std::string, double>> to;
            double ms;
            bool dropSound;  // drop and roll start as the step starts
            bool stopRoll;
        };
        // Values are absolute ends, not distances. The ball falls 63.5 (from -108.5 to -45), rolls
        // right to -25, falls 60 to +15, rolls to +195, then slips 23 across and 28 down into its
        // rest. The times add up to 3730.
        const std::vector<Step> steps = {
            {{{"y", c.y - 45}}, 340, false, false},
            {{{"x", c.x - 25}, {"rotation", 1024}}, 1400, true, false},
            {{{"y", c.y + 15}}, 340, false, true},
            {{{"x", c.x + 195}, {"rotation", 2048}}, 1500, true, false},
            {{{"x", c.x + 218}, {"y", c.y + 43}, {"rotation", 2100}}, 150, false, true},
        };
        if (!animated) {
            // The last write of each key wins, which leaves x + 218, y + 43 and rotation 2100, the
            // same rest as after the animated roll.
            for (const auto& step : steps)
                for (const auto& [key, value] : step.to) set(*visual, key, value);
            arrive(false);
            return;
        }
        _rolling = true;
        runStep(steps, 0);
    }

  private:
    static void set(engine::display::DisplayObject& visual, const std::string& key, double value) {
        if (key == "x") visual.x = value;
        if (key == "y") visual.y = value;
        if (key == "rotation") visual.rotation = value;
    }

    // A template because Step is local to placeBall() and its name cannot be used here.
    template <class Steps>
    void runStep(const Steps& steps, std::size_t n) {
        if (n == steps.size()) {
            kivo->audio->stop("house-marbleRoll");
            arrive(true);
            return;
        }
        const auto& step = steps[n];
        if (step.stopRoll) kivo->audio->stop("house-marbleRoll");
        if (step.dropSound) {
            rooms::play("house-marbleDrop");
            rooms::play("house-marbleRoll");
        }
        Prop* ball = stage->getProp("ball");
        engine::TransitionParams params;
        params.time = step.ms;
        params.values = step.to;
        // Copies the steps into the callback, since the vector in placeBall() no longer exists
        // when the transition ends.
        params.onComplete = [this, steps, n] { runStep(steps, n + 1); };
        stage->newTransition(ball->getVisual(), params, "to", "roll");
    }

    void arrive(bool animated) {
        _rolling = false;
        if (animated) rooms::play("house-marbleDrop");
        stage->showProp("ball");
        stage->showProp("glowingNumbers");
        if (Prop* ball = stage->getProp("ball")) ball->setVerb("pickUp");
    }

    // True from the start of an animated roll until arrive().
    bool _rolling = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(BallPuzzle, "game.stages.city2.house.ballPuzzle.stage")
