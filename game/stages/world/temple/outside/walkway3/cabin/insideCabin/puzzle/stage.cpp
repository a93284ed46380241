/*
 * Runs a panel of two-ended sliders, where a press and release sends a slider to its other end and
 * the recent moves are compared with a required list. On build, each slider is placed from its
 * stored state, not from the stage's defaults. A release flips that state and extends the record
 * at once, then starts a 200 ms move whose end makes the comparison. A match sets the unlocked
 * flag, and the brush appears half a second later.
 */
#include "kivo/stage/stage.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/outside/walkway3/cabin/insideCabin/cabin_panel.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

using cabin_panel::kPuzzle;
using cabin_panel::kUnlocked;

// The cabin's slider panel: each slider sits at one of two ends; moving them to the right ends in
// the right order of axis and end opens the panel on the brush.
class CabinPanel : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway3-cabin-insideCabin"));
        requiredSequence = stage->getData("requiredSequence");
        const bool open = cabin_panel::unlocked(*stage);
        for (Prop* slider : stage->getProps("slider")) {
            const auto at = target(*slider, cabin_panel::stateOf(*stage, *slider));
            // A target exists only for axis "x" or "y", so the else side of the choice below can
            // only mean y. A slider without a target or a visual keeps its defined place.
            if (at && slider->getVisual())
                (axisOf(*slider) == "x" ? slider->getVisual()->x : slider->getVisual()->y) = *at;
            slider->setVerb(open ? "lookAt" : "press");
        }
        rooms::itemProp(*stage, "brush", "brush", open);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "slider") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "slider") return;
        rooms::releaseFocus(*stage);
        if (cabin_panel::unlocked(*stage))
            kivo->messages->show("|It's locked in place now.|");
        else
            pressSlider(prop);
    }

    void pressSlider(Prop& slider) {
        const std::string name = "slider-" + positionOf(slider);
        // The transition's name serves as the slider's lock: a release during its own move is
        // dropped, so the state can't flip again halfway.
        if (stage->getTransition(name)) return;
        const int state = 1 - cabin_panel::stateOf(*stage, slider);
        const auto at = target(slider, state);
        // Tested before the flag and the record change, so a slider that can't move leaves both
        // untouched.
        if (!at || !slider.getVisual()) return;
        stage->setFlag(cabin_panel::stateFlag(slider), state, kPuzzle);
        // The record names the axis and the end, not the slider.
        rooms::slidingWindow(record, axisOf(slider) + "-" + std::to_string(state), requiredSequence);
        engine::TransitionParams move;
        move.time = 200;
        move.values = {{axisOf(slider), *at}};
        move.onComplete = [this, name] {
            // Frees the name that pressSlider tests, so this slider can be moved again.
            stage->cancelTransition(name);
            checkCurrentSequence();
            rooms::play("cabin-sliderHit");
        };
        stage->newTransition(slider.getVisual(), move, "to", name);
    }

    void checkCurrentSequence() {
        // Moves of different sliders can overlap, and the record holds both entries before the
        // first move ends. The unlocked test keeps the later completion from solving the panel
        // twice.
        if (cabin_panel::unlocked(*stage) || !rooms::everyPiece(record, requiredSequence)) return;
        onCorrectSequence();
    }

    void onCorrectSequence() {
        // Set before the delay, so a release within that half second already gets the locked
        // message.
        stage->setFlag("panelUnlocked", true, kUnlocked);
        stage->performWithDelay(500, [this](const Json&) {
            stage->showProp("brush");
            rooms::play("cabin-panelOpen");
        });
    }

    Json requiredSequence;
    std::vector<Json> record;

  private:
    static std::string axisOf(const Prop& slider) {
        const Json axis = rooms::field(slider, "axis");
        return axis == Json("x") || axis == Json("y") ? axis.get<std::string>() : std::string();
    }
    static std::string positionOf(const Prop& slider) {
        const Json position = rooms::field(slider, "position");
        return position.is_string() ? position.get<std::string>() : position.dump();
    }
    // Where the slider stands at that end along its axis: the centre less the first range value
    // for end 0, plus the second for end 1; nothing without an axis or a range.
    static std::optional<double> target(const Prop& slider, int state) {
        const std::string axis = axisOf(slider);
        const Json range = rooms::field(slider, "range");
        if (axis.empty() || !range.is_array() || range.size() != 2 || !range[0].is_number() ||
            !range[1].is_number())
            return std::nullopt;
        const auto& screen = engine::display::Display::current();
        // With a centre of 500 and a range of [40, 60], end 0 is at 460 and end 1 at 560.
        const double centre = axis == "x" ? screen.contentCenterX() : screen.contentCenterY();
        return state == 1 ? centre + range[1].get<double>() : centre - range[0].get<double>();
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CabinPanel, "game.stages.world.temple.outside.walkway3.cabin.insideCabin.puzzle.stage")
