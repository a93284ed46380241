/*
 * Runs a set of symbol sliders whose values and directions live in stage flags, so that a later
 * build takes up where the last one left off. On build each value is read back or drawn at random
 * and the visual is placed to match. A release then steps one slider, stores the result and starts
 * the move; when the move ends, all sliders are compared with the required sequence. A match sets
 * completed, which blocks further moves, and passes on to rooms::solve.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/log.h"
#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/outside/door/door_slider.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kDoor = "world-temple-outside-door";

std::string valueFlag(int index) {
    return "slider" + std::to_string(index) + "Value";
}
std::string directionFlag(int index) {
    return "slider" + std::to_string(index) + "Direction";
}

// The temple door: vertical sliders of symbols, each press one symbol on, turning at the ends.
class TempleDoor : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside"));
        positions = rooms::listOf(stage->getData("positions"));
        const Json count = stage->getData("symbolCount");
        // Two symbols are the least that nextSlide can handle: with a count of 1 its turns would
        // give 0 or 2, both off the track.
        if (count.is_number_integer() && count.get<int>() >= 2) {
            symbolCount = count.get<int>();
        } else {
            symbolCount = std::max(2, static_cast<int>(positions.size()));
            engine::print("Stage data error: " + std::string(kDoor) + " symbolCount " + count.dump() +
                          ", taken as " + std::to_string(symbolCount));
        }
        const Json time = stage->getData("slideTime");
        if (time.is_number()) slideTime = time.get<double>();
        sliders = stage->getProps("slider");
        for (Prop* slider : sliders) {
            const int index = rooms::indexOf(*slider);
            const Json stored = stage->getFlag(valueFlag(index));
            int value = 0;
            if (stored.is_number_integer() && stored.get<int>() >= 1 && stored.get<int>() <= symbolCount) {
                value = stored.get<int>();
            } else {
                if (!stored.is_null())
                    engine::print("Save error: " + std::string(kDoor) + " " + valueFlag(index) + " " +
                                  stored.dump() + " is no symbol, drawn afresh");
                value = static_cast<int>(Pockle.Random.inRange(1, symbolCount));
            }
            // Both flags are written back even when nothing was drawn, so the later steps and the
            // check find a number for each slider.
            stage->setFlag(valueFlag(index), value);
            stage->setFlag(directionFlag(index), directionOf(index));
            if (auto& visual = slider->getVisual()) visual->y = yOf(value);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "slider") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "slider") return;
        rooms::releaseFocus(*stage);
        if (!rooms::isSet(stage->getFlag("doorUnlocked"))) slideSlider(prop);
    }

    void slideSlider(Prop& slider) {
        // The scenery mark doubles as the lock of a moving slider: it is set here and lifted when
        // the move ends, so a release in between does not start a second move on the same visual.
        if (slider.isScenery() || completed) return;
        slider.markAsScenery(true);
        const int index = rooms::indexOf(slider);
        const Json stored = stage->getFlag(valueFlag(index));
        const int value = stored.is_number_integer() ? stored.get<int>() : 1;
        // With 4 symbols, a slider at 4 going up would reach 5, so it turns and shows 3 with
        // direction -1; from 1 going down it turns to 2.
        const auto next = temple_door::nextSlide(value, directionOf(index), symbolCount);
        // Stored at the start of the move: the check counts a moving slider with its new symbol.
        stage->setFlag(valueFlag(index), next.value);
        stage->setFlag(directionFlag(index), next.direction);
        rooms::play("temple-doorTileScrape");
        engine::TransitionParams move;
        move.time = slideTime;
        move.values = {{"y", yOf(next.value)}};
        Prop* moved = &slider;
        move.onComplete = [this, moved] {
            // Another slider's move may have completed the puzzle while this one was still under
            // way; then it has to stay locked, as onCorrectSequence left it.
            if (!completed) moved->markAsScenery(false);
            rooms::play("temple-stoneHit");
            checkCurrentSequence();
        };
        stage->newTransition(slider.getVisual(), move);
    }

    void checkCurrentSequence() {
        if (completed) return;
        const Json required = stage->getData("requiredSequence");
        if (!required.is_array()) return;
        for (Prop* slider : sliders) {
            const int index = rooms::indexOf(*slider);
            // Slider indexes count from 1 and the sequence from 0, so slider 1 is held against
            // required[0]. An index with no entry leaves the door unsolved.
            if (index < 1 || static_cast<std::size_t>(index) > required.size()) return;
            if (stage->getFlag(valueFlag(index)) != required[index - 1]) return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        completed = true;
        for (Prop* slider : sliders) slider->markAsScenery(true);
        rooms::solve(*stage, kDoor, "doorUnlocked", "", std::string("world-temple-outside"), "");
    }

    std::vector<Json> positions;
    std::vector<Prop*> sliders;
    int symbolCount = 4;
    double slideTime = 300;
    bool completed = false;

  private:
    // Anything but a stored -1, an unset flag included, counts as 1.
    int directionOf(int index) const {
        const Json stored = stage->getFlag(directionFlag(index));
        return stored == Json(-1) ? -1 : 1;
    }
    // Positions are offsets from the vertical centre of the content, value 1 taking positions[0];
    // a missing or non-numeric entry leaves the slider at the centre.
    double yOf(int value) const {
        double offset = 0;
        if (value >= 1 && static_cast<std::size_t>(value) <= positions.size() &&
            positions[value - 1].is_number())
            offset = positions[value - 1].get<double>();
        return engine::display::Display::current().contentCenterY() + offset;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleDoor, "game.stages.world.temple.outside.door.stage")
