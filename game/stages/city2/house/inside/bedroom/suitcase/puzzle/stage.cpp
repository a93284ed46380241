/*
 * Works a button lock: each release of a button writes its "section" value into one entry of the
 * code, relights the buttons and compares the code with the stage's "requiredSequence". A match is
 * passed to rooms::solve() with the flag "suitcaseUnlocked" and the open suitcase's stage. The
 * required sequence also sets the code's length.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The suitcase's button lock: each column of buttons sets one entry of the code to its row.
class SuitcaseLock : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom-suitcase"));
        _buttons = stage->getProps("button");
        _required = rooms::intList(stage->getData("requiredSequence"));
        // The code never outlasts a visit.
        _code.assign(_required.size(), 0);
        store();
        updateVisuals();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        const int entry = rooms::indexOf(prop);
        // The button's index picks the entry, counted from 1. In a code of 0 0 0, a button with
        // index 2 and section 4 gives 0 4 0. An index outside the code changes nothing.
        if (entry >= 1 && entry <= static_cast<int>(_code.size())) _code[entry - 1] = section(prop);
        store();
        updateVisuals();
        // Checked after every release, so the entries can be set in any order and need no
        // confirming press.
        checkSequence();
        rooms::play("house-gunLightDing");
    }

  private:
    static int section(const Prop& prop) {
        const Json value = rooms::field(prop, "section");
        return value.is_number() ? value.get<int>() : 0;
    }
    void store() { stage->setFlag("currentSequence", Json(_code)); }

    // The chosen button of each entry is lit; the others stay pressable at 0.01.
    void updateVisuals() {
        // Goes through all buttons, not just the one released, so the earlier choice for the same
        // entry goes dark.
        for (Prop* button : _buttons) {
            const int entry = rooms::indexOf(*button);
            const bool lit =
                entry >= 1 && entry <= static_cast<int>(_code.size()) && _code[entry - 1] == section(*button);
            rooms::setAlpha(*button, lit ? 1 : 0.01);
        }
    }

    void checkSequence() {
        // Without the empty test, a missing sequence would equal the empty code and open the lock
        // on the first release.
        if (_required.empty() || _code != _required) return;
        onCorrectSequence();
    }

    void onCorrectSequence() {
        rooms::solve(*stage, "city2-house-inside-bedroom-suitcase-puzzle", "suitcaseUnlocked", {},
                     std::string("city2-house-inside-bedroom-suitcase-open"), "house-suitcaseUnlock");
    }

    std::vector<Prop*> _buttons;
    std::vector<int> _required;
    std::vector<int> _code;
};

}  // namespace

KIVO_ROOM_SCRIPT(SuitcaseLock, "game.stages.city2.house.inside.bedroom.suitcase.puzzle.stage")
