/*
 * Runs a sequence puzzle in which the player picks one light per step and a slider animation shows
 * the progress. A release stores the pick, opens the next step and fades the light in; when the
 * fade ends, judge() compares the pick with the required sequence. A right pick moves the slider
 * on, and a wrong one leads to reset(), which rewinds it before input starts again. The solved
 * state is kept in a flag, so a later build goes straight to the finished picture.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace {

// Spelt without the city's digit; stored saves use this key.
const char* const kNamespace = "city-house-sliderPuzzle";
// The step whose right answer completes the puzzle; judge() compares the light's index with it.
constexpr int kSteps = 8;

// Eight steps of three lights: the right light of each step moves the slider on, a wrong one
// sends it back to the start.
class SliderPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house"));
        _required = rooms::intList(stage->getData("requiredSequence"));
        _lights = stage->getProps("light");
        _picks.clear();
        if (Animation* slider = anim()) slider->stop();
        for (Prop* light : _lights) {
            rooms::setAlpha(*light, 0.01);
            light->disable();
        }
        updateLights();
        // Has to come after updateLights(), which enables the lights of step 1;
        // onCorrectSequence() disables them again and lights the right ones.
        if (rooms::isSet(stage->getFlag("puzzleComplete", kNamespace))) onCorrectSequence();
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "light" || _complete) return;
        const int position =
            rooms::field(prop, "position").is_number() ? rooms::field(prop, "position").get<int>() : 0;
        const int index = rooms::indexOf(prop);
        // Only the number of picks is read later, by updateLights(); the position to judge travels
        // in the callback below. Storing it before the fade means the next step is open while this
        // light is still brightening.
        _picks.push_back(position);
        updateLights();
        engine::TransitionParams params;
        params.time = 100;
        params.values = {{"alpha", 1}};
        params.onComplete = [this, index, position] { judge(index, position); };
        stage->newTransition(prop.getVisual(), params);
    }

    void updateLights() {
        // Steps count from 1, so two stored picks enable the lights with index 3. After eight
        // picks the step is 9, and lights with indexes 1 to 8 are all off.
        const int step = static_cast<int>(_picks.size()) + 1;
        for (Prop* light : _lights) {
            if (rooms::indexOf(*light) == step)
                light->enable();
            else
                light->disable();
        }
    }

    // Clears the picks but leaves every light disabled until the slider is back at its start, so
    // that no pick is made against a moving slider.
    void reset() {
        for (Prop* light : _lights) {
            rooms::setAlpha(*light, 0.01);
            light->disable();
        }
        _picks.clear();
        Animation* slider = anim();
        // With no animation there is no end notice to wait for, so the first step opens at once.
        if (!slider) {
            updateLights();
            return;
        }
        // Runs back past its first frame; only then do the first lights take input again.
        slider->setListener([this](const Json& notice, Animation& self) {
            // Only an end reached while running backwards counts. Frame and direction are put back
            // before the lights open, so the next right pick steps forward from frame 1.
            if (notice.value("phase", "") != "ended" || self.getDirection() != -1) return;
            self.setFrame(1, true);
            self.setDirection(1);
            self.stop();
            updateLights();
        });
        slider->setDirection(-1);
        slider->resume();
    }

    // Serves both the last right pick and a build with the puzzle already solved, so it sets the
    // whole final picture itself and doesn't rely on earlier picks.
    void onCorrectSequence() {
        if (Animation* slider = anim()) {
            slider->setFrame(slider->countFrames(), true);
            slider->stop();
        }
        for (Prop* light : _lights) {
            const int index = rooms::indexOf(*light);
            const Json position = rooms::field(*light, "position");
            // Light indexes count from 1 and the sequence from 0: a light with index 3 is compared
            // with _required[2]. The range test comes first and guards that access.
            const bool right = index >= 1 && index <= static_cast<int>(_required.size()) &&
                               position.is_number() &&
                               position.get<int>() == _required[static_cast<std::size_t>(index - 1)];
            rooms::setAlpha(*light, right ? 1 : 0.01);
            light->disable();
        }
        _complete = true;
        stage->setFlag("puzzleComplete", true, kNamespace);
    }

  private:
    // Gives null when the prop is missing or is not an animation, so callers test it and the
    // puzzle still works without a slider.
    Animation* anim() const { return dynamic_cast<Animation*>(stage->getProp("sliderAnim")); }

    void judge(int index, int position) {
        const bool right = index >= 1 && index <= static_cast<int>(_required.size()) &&
                           position == _required[static_cast<std::size_t>(index - 1)];
        if (!right) {
            rooms::play(rooms::sounds::no);
            // On the first step the slider has not moved yet, so there is no stone sound for its
            // way back.
            if (index > 1) rooms::playVariant("house-stone", 6);
            stage->performWithDelay(100, [this](const Json&) { reset(); });
            return;
        }
        rooms::play(rooms::sounds::yes);
        // The last step skips the two-frame move, because onCorrectSequence() jumps to the final
        // frame.
        if (index >= kSteps) {
            onCorrectSequence();
            return;
        }
        // Two frames of the slider a step.
        if (Animation* slider = anim()) slider->setFrame(slider->getFrame() + 1, true);
        // The second frame follows 10 ms later so the move is seen as two small jumps. From frame
        // 1, the first right pick ends on frame 3 and the seventh on frame 15.
        stage->performWithDelay(10, [this](const Json&) {
            if (Animation* slider = anim()) slider->setFrame(slider->getFrame() + 1, true);
        });
        rooms::playVariant("house-stone", 6);
    }

    std::vector<int> _required;
    std::vector<int> _picks;
    std::vector<Prop*> _lights;
    bool _complete = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(SliderPuzzle, "game.stages.city2.house.sliderPuzzle.stage")
