/*
 * Runs a ring of sliders that must be pushed in a given order. Each accepted release moves a
 * slider one step and adds its position to the attempt; when a slider finishes its third step,
 * ring::judge compares the attempt with the order from the stage data. Solved sets the hatchOpen
 * flag and reveals the goggles, Wrong sends the sliders home, and Pending changes nothing. Step
 * counts, home places and the sliding lock are properties of the sliders. The attempt is not
 * stored, so each build starts with an empty one.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/endRoom/circlePuzzle/ring.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// A ring of stone sliders, each pushed outwards in three steps; pushed in the right order, the
// hatch in the middle opens on the goggles.
class TempleEndRoomCircle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-endRoom"));
        requiredSequence = stage->getData("requiredSequence");
        // Without a list judge() takes the length as 0, so nothing is ever pending: the first
        // slider to finish its third step is judged at once.
        if (!requiredSequence.is_array() || requiredSequence.empty())
            engine::print("Circle puzzle: no requiredSequence list in the stage data; no order opens it");
        for (Prop* slider : stage->getProps("slider")) {
            if (!slider->getVisual()) continue;
            // The home place, noted before any push, is where reset() sends the slider back to.
            slider->setProperty("x0", slider->getVisual()->x);
            slider->setProperty("y0", slider->getVisual()->y);
            slider->setProperty("isSliding", false);
            slider->setProperty("moveCount", 0);
        }
        stage->hideProps("light");
        if (hatchOpen()) {
            stage->showProp("hatchOpen");
            rooms::itemProp(*stage, "goggles", "goggles", true);
        } else {
            stage->hideProp("hatchOpen");
            stage->hideProp("goggles");
        }
        currentSequence.clear();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "slider") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "slider") return;
        rooms::releaseFocus(*stage);
        // With the hatch open the sliders can still be pressed but no longer move.
        if (!hatchOpen()) slideSlider(prop);
    }

  private:
    bool hatchOpen() const { return rooms::isSet(stage->getFlag("hatchOpen")); }

    // A property that is missing or not a number reads as 0.
    static double number(const Prop& prop, std::string_view key) {
        const Json value = prop.getProperty(key);
        return value.is_number() ? value.get<double>() : 0;
    }

    void slideSlider(Prop& slider) {
        // The lock covers the 200 ms of a push, and after a third step it stays on until reset()
        // clears it. Each step is measured from where the visual stands, so a push begun halfway
        // would end in the wrong place.
        if (rooms::isSet(slider.getProperty("isSliding")) || !slider.getVisual()) return;
        slider.setProperty("isSliding", true);
        const int moveCount = static_cast<int>(number(slider, "moveCount")) + 1;
        slider.setProperty("moveCount", moveCount);
        // The steps are 20, 20 and 32 long: a slider on the right that starts at x 100 goes to
        // 120, 140 and 172.
        const double distance = moveCount >= 3 ? 32 : 20;
        const Json position = slider.getProperty("position");
        const std::string word = position.is_string() ? position.get<std::string>() : "";
        double x = slider.getVisual()->x, y = slider.getVisual()->y;
        if (word == "top") y -= distance;
        if (word == "bottom") y += distance;
        if (word == "right") x += distance;
        if (word == "left") x -= distance;
        // Added when the push starts, while judging waits for the end of a third step, so a push
        // still under way on another slider already counts.
        currentSequence.push_back(position);
        rooms::play("temple-doorTileScrape");
        engine::TransitionParams push;
        push.time = 200;
        push.values = {{"x", x}, {"y", y}};
        Prop* pushed = &slider;
        // Runs when the push ends, so the step count and position are captured by value as they
        // were at its start.
        push.onComplete = [this, pushed, moveCount, position] {
            if (kivo->audio) kivo->audio->stop("temple-doorTileScrape");
            rooms::play("temple-stoneHit");
            if (moveCount < 3) {
                pushed->setProperty("isSliding", false);
                return;
            }
            // The slider stays locked out with its light on.
            for (Prop* light : stage->getProps("light"))
                if (light->getProperty("position") == position) {
                    light->show();
                    rooms::play("temple-circlePuzzleBeep");
                }
            checkCurrentSequence();
        };
        stage->newTransition(slider.getVisual(), push);
    }

    void checkCurrentSequence() {
        // The attempt can outrun the order because first and second steps aren't judged. With an
        // order of 6, three pushes on one slider, two on the next and one on a third make 6
        // unjudged entries; the second slider's last push makes 7, and that is Wrong.
        switch (ring::judge(currentSequence, requiredSequence)) {
            case ring::Verdict::Solved:
                onCorrectSequence();
                break;
            case ring::Verdict::Wrong:
                reset();
                break;
            case ring::Verdict::Pending:
                break;
        }
    }

    void reset() {
        rooms::play("temple-doorTileScrape");
        stage->performWithDelay(100, [this](const Json&) {
            // Attempt, lights and step counts go back together, so the next push counts as a first
            // step again.
            currentSequence.clear();
            stage->hideProps("light");
            for (Prop* slider : stage->getProps("slider")) {
                if (!slider->getVisual()) continue;
                slider->setProperty("isSliding", false);
                slider->setProperty("moveCount", 0);
                engine::TransitionParams back;
                back.time = 200;
                // Sliders that never moved get a transition too, towards the place they already
                // hold.
                back.values = {{"x", number(*slider, "x0")}, {"y", number(*slider, "y0")}};
                back.onComplete = [] {
                    if (kivo->audio) kivo->audio->stop("temple-doorTileScrape");
                    rooms::play("temple-stoneHit");
                    rooms::play("temple-circlePuzzleFail");
                };
                stage->newTransition(slider->getVisual(), back);
            }
        });
    }

    void onCorrectSequence() {
        // Set before the delay: releases stop moving sliders at once, and a player who leaves
        // within the second finds the hatch open on return.
        stage->setFlag("hatchOpen", true);
        stage->performWithDelay(1000, [this](const Json&) {
            stage->showProp("hatchOpen");
            stage->showProp("goggles");
            if (kivo->audio) kivo->audio->play("temple-stoneHit", Json{{"volume", 1.5}});
        });
    }

    Json requiredSequence;
    // Positions in the order of the pushes, one entry for each step, so a slider pushed all the
    // way out adds three.
    std::vector<Json> currentSequence;
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleEndRoomCircle, "game.stages.world.temple.endRoom.circlePuzzle.stage")
