/*
 * Shows the gauge named by the currentGauge flag and lets buttons turn its hands one step at a
 * time. Building reads the rotations, then the stored steps, then sets the hands without
 * animation. A button release changes the step, saves it and turns the hand with a short
 * transition, during which that button is ignored. The wall of gauges reads the same flag, so
 * changes made here show there.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/gauges/gauge_steps.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// One gauge seen close, with buttons that step its red and black hands.
class GaugeCloseUp : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-gauges"));
        const Json current = stage->getFlag("currentGauge", gauges::kIndividual);
        // Without a stored choice the first gauge is shown.
        _gauge = current.is_number_integer() ? current.get<int>() : 1;
        const auto looks = stage->getProps("gauge");
        // Looks are matched by their place in the list: the first is gauge 1, whatever index the
        // prop itself carries.
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (static_cast<int>(i) + 1 == _gauge)
                looks[i]->show();
            else
                looks[i]->hide();
        for (Prop* button : stage->getProps("button")) rooms::setAlpha(*button, 0.01);
        _rotations = gauges::readRotations(*stage);
        _steps = gauges::steps(*stage, _gauge, _rotations);
        for (const char* colour : {"red", "black"})
            if (Prop* hand = stage->getProp(std::string(colour) + "Hand"))
                if (hand->getVisual())
                    hand->getVisual()->rotation = gauges::angleAt(_rotations, colour, _steps);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::pressLitButton(prop);
        rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseLitButton(prop);
        rooms::releaseFocus(*stage);
        // The guard is held per button, so a second release of the same button is dropped while
        // its hand turns, but the other buttons still answer.
        if (_busy.count(&prop)) return;
        // Must be marked before onButtonPress(), which may call done at once; marked afterwards,
        // the button would stay busy for good.
        _busy.insert(&prop);
        const Json colour = prop.getProperty("colour");
        const Json direction = prop.getProperty("direction");
        Prop* self = &prop;
        onButtonPress(colour.is_string() ? colour.get<std::string>() : "",
                      direction.is_number() ? direction.get<int>() : 0, [this, self] { _busy.erase(self); });
        rooms::play(rooms::sounds::beep);
    }

    // Each path has to end in done, either directly or when the transition completes, or the
    // button that started it stays locked.
    void onButtonPress(const std::string& colour, int direction, std::function<void()> done) {
        if (colour != "red" && colour != "black") {
            done();
            return;
        }
        const auto count = static_cast<int>(_rotations.of(colour).size());
        const int step = _steps.value(colour, 1) + direction;
        // Hands stop at the ends instead of wrapping: with three angles, step 3 plus 1 stays 3 and
        // step 1 minus 1 stays 1. The upper bound is kept at 1 or more because std::clamp needs
        // its low bound not to exceed the high one.
        _steps[colour] = std::clamp(step, 1, std::max(1, count));
        // Saved before the hand moves, so leaving during the turn keeps the new step.
        stage->setFlag("gauge" + std::to_string(_gauge) + "Rotations", _steps, gauges::kIndividual);
        Prop* hand = stage->getProp(colour + "Hand");
        if (!hand || !hand->getVisual()) {
            done();
            return;
        }
        engine::TransitionParams params;
        params.time = 125;
        // The target comes from the step, not from the present rotation, so the hand ends exactly
        // on a listed angle.
        params.values = {{"rotation", gauges::angleAt(_rotations, colour, _steps)}};
        params.onComplete = std::move(done);
        stage->newTransition(hand->getVisual(), params);
    }

  private:
    int _gauge = 1;
    gauges::Rotations _rotations;
    Json _steps;
    std::set<Prop*> _busy;
};

}  // namespace

KIVO_ROOM_SCRIPT(GaugeCloseUp, "game.stages.city2.motel.gauges.individual.stage")
