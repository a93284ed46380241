/*
 * Steps each slider through states 1 to _valid and opens the box when all of them match
 * requiredStates. onBuild gets the starting states through rooms::randomStart; after that each
 * release advances one slider, saves its state in a flag and runs the check. States travel as
 * text, in the flags as in the States prop, so the required entries must be text too.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kOwn = "city2-house-inside-diningTable-puzzle";

// The box on the dining table: each slider cycles through its numbered states.
class DiningBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside"));
        const Json valid = stage->getData("validStates");
        // At least 1, so the random range below never runs backwards.
        _valid = std::max(1, valid.is_number() ? valid.get<int>() : 1);
        _required = stage->getData("requiredStates");
        _sliders = stage->getProps("slider");
        for (Prop* slider : _sliders) {
            const Json state = rooms::randomStart(*stage, flagOf(*slider), std::nullopt, [this] {
                return Json(std::to_string(Pockle.Random.inRange(1, _valid)));
            });
            setState(*slider, state.is_string() ? state.get<std::string>() : "1");
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "slider" || rooms::isSet(stage->getFlag("boxOpen"))) return;
        int next = stateOf(prop) + 1;
        // Wraps at the end: with four valid states, 4 gives 5 and so 1. An unreadable state counts
        // as 0 and also moves on to 1.
        if (next > _valid || next < 1) next = 1;
        setState(prop, std::to_string(next));
        rooms::playVariant("house-clink", 10);
        if (checkCurrentStates()) onCorrectStates();
    }

    bool checkCurrentStates() const {
        if (!_required.is_array()) return false;
        for (Prop* slider : _sliders) {
            const int index = rooms::indexOf(*slider);
            if (index < 1 || index > static_cast<int>(_required.size())) return false;
            // Sliders count from 1 and the list from 0, so slider 3 is checked against entry 2.
            if (stage->getFlag(flagOf(*slider)) != _required[static_cast<std::size_t>(index - 1)])
                return false;
        }
        return true;
    }

    void onCorrectStates() {
        rooms::solve(*stage, kOwn, "boxOpen", "", std::string("city2-house-inside-diningTable-puzzle-open"),
                     "house-puzzleUnlock");
    }

  private:
    static std::string flagOf(const Prop& slider) {
        return "slider" + std::to_string(rooms::indexOf(slider)) + "State";
    }

    int stateOf(const Prop& slider) const {
        const Json stored = stage->getFlag(flagOf(slider));
        try {
            return stored.is_string() ? std::stoi(stored.get<std::string>()) : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }

    void setState(Prop& slider, const std::string& state) {
        stage->setFlag(flagOf(slider), state);
        // The flag is written even when the prop is not a States and has no state to show.
        if (auto* states = dynamic_cast<States*>(&slider)) states->setState(state);
    }

    int _valid = 1;
    Json _required;
    std::vector<Prop*> _sliders;
};

}  // namespace

KIVO_ROOM_SCRIPT(DiningBox, "game.stages.city2.house.inside.diningTable.puzzle.stage")
