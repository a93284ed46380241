/*
 * Runs a code box with six positions that is worked by ringing a bell. A button selects a position
 * and each ring of the fixed bell adds to its count; after every ring the counts are compared with
 * the required sequence, and a match opens the hatch with the card. Selection, counts and the
 * solved state are kept in flags under the bell's key and restored on building. Repairing the bell
 * with items is left to the motel_bell helpers.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/reception/desk/bell_pieces.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

using motel_bell::kBell;

// The bell and its code box: each ring adds a dot to the selected position, 2 going back to 0.
class Bell : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception-desk"));
        _required = rooms::listOf(stage->getData("requiredSequence"));
        _bellStage = motel_bell::bellStage(*stage);
        const Json arrow = stage->getFlag("currentArrow", kBell);
        _arrow = arrow.is_number_integer() ? arrow.get<int>() : 1;
        // Written back so that the flag holds a number even on the first visit.
        stage->setFlag("currentArrow", _arrow, kBell);
        const Json dots = stage->getFlag("currentDots", kBell);
        // Six positions start at 0 whatever is stored, so a short, long or missing list still
        // gives exactly six counts.
        _dots.assign(6, 0);
        if (dots.is_array())
            for (std::size_t i = 0; i < dots.size() && i < _dots.size(); ++i)
                _dots[i] = dots[i].is_number_integer() ? dots[i].get<int>() % 3 : 0;
        storeDots();
        updateBellVisuals();
        for (Prop* button : stage->getProps("button")) rooms::setAlpha(*button, 0.01);
        updateArrowVisuals();
        updateDotVisuals();
        for (const char* id : {"hatch", "card", "cardClue"}) stage->hideProp(id);
        // A solved box opens at once on building, without the sounds and delays of
        // onCorrectSequence().
        if (rooms::isSet(stage->getFlag("hatchUnlocked", kBell))) {
            _completed = true;
            stage->showProp("hatch");
            stage->showProp("card");
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") {
            rooms::holdFocus(*stage, prop);
            rooms::setAlpha(prop, 1);
        } else if (prop.getID() == "bellPressed") {
            rooms::holdFocus(*stage, prop);
            // The broken bell does nothing on the press; its message comes on the release.
            if (!fixed()) return;
            rooms::setAlpha(prop, 1);
            kivo->messages->stop();
            // Ten ring sounds take turns so that quick rings can overlap. The eleventh ring goes
            // back to sound 1, after sounds 1 to 9 are stopped; sound 10, the latest one, is left
            // to fade out.
            if (++_rings > 10) {
                _rings = 1;
                for (int n = 1; n <= 9; ++n) kivo->audio->stop("motel-bellRing" + std::to_string(n));
            }
            rooms::play("motel-bellRing" + std::to_string(_rings));
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "button") {
            rooms::releaseFocus(*stage);
            rooms::setAlpha(prop, 0.01);
            // Selecting a position leaves its count alone, so the player can go back and add to
            // it.
            _arrow = rooms::indexOf(prop);
            rooms::play(rooms::sounds::beep);
            stage->setFlag("currentArrow", _arrow, kBell);
            updateArrowVisuals();
        } else if (prop.getID() == "bellPressed") {
            rooms::releaseFocus(*stage);
            if (!fixed()) {
                kivo->messages->show("|I'll need to fix the bell before I can ring it.|");
                return;
            }
            rooms::setAlpha(prop, 0.01);
            // After the box is solved the bell still rings but no longer changes the counts. The
            // range test also guards the access below, as the selection comes from a flag or a
            // prop's index.
            if (_completed || _arrow < 1 || _arrow > static_cast<int>(_dots.size())) return;
            // Counts run 0, 1, 2 and back to 0, so one ring too many is put right by ringing on.
            _dots[_arrow - 1] = (_dots[_arrow - 1] + 1) % 3;
            storeDots();
            updateDotVisuals();
            checkCurrentSequence();
        }
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        const bool consumed = motel_bell::useItem(*stage, itemId);
        // Read again because the item may have moved the repair on.
        _bellStage = motel_bell::bellStage(*stage);
        return consumed;
    }

  private:
    bool fixed() const { return rooms::isSet(stage->getFlag("bellFixed", kBell)); }
    // Stores the whole list each time, so the flag always has one entry per position.
    void storeDots() {
        Json list = Json::array();
        for (int d : _dots) list.push_back(d);
        stage->setFlag("currentDots", list, kBell);
    }
    void updateBellVisuals() { motel_bell::showLook(*stage, _bellStage); }
    void updateArrowVisuals() {
        int n = 0;
        const auto arrows = stage->getProps("arrow");
        const std::size_t buttons = stage->getProps("button").size();
        // Arrows are numbered by their order in the list, while the selection is a button's index,
        // so both need the same order. Arrows beyond the number of buttons are left untouched.
        for (Prop* arrow : arrows)
            if (static_cast<std::size_t>(++n) <= buttons) rooms::setAlpha(*arrow, n == _arrow ? 1 : 0.01);
    }
    void updateDotVisuals() {
        for (Prop* dot : stage->getProps("dot")) {
            const int position = rooms::indexOf(*dot);
            const Json count = rooms::field(*dot, "count");
            // A dot shows when the count at its position has reached the dot's own: with a count
            // of 1 only the dot marked 1 shows, with 2 the dots marked 1 and 2 do.
            const bool on = position >= 1 && position <= static_cast<int>(_dots.size()) &&
                            count.is_number() && _dots[position - 1] >= count.get<int>();
            if (on)
                dot->show();
            else
                dot->hide();
        }
    }
    void checkCurrentSequence() {
        // Compares as many positions as the data lists; any further ones are ignored. A sequence
        // longer than six can't match.
        for (std::size_t i = 0; i < _required.size(); ++i)
            if (i >= _dots.size() || _required[i] != Json(_dots[i])) return;
        onCorrectSequence();
    }
    void onCorrectSequence() {
        // Set before the delays so that rings during the opening no longer change the counts. The
        // flag is stored at once too, so leaving early still finds the hatch open next time.
        _completed = true;
        stage->setFlag("hatchUnlocked", true, kBell);
        stage->performWithDelay(500, [](const Json&) { rooms::play("motel-bellBoxComplete"); });
        stage->performWithDelay(1000, [](const Json&) { rooms::play("motel-bellBoxUnlock"); });
        // The hatch and card appear last, a second and a half after the match, in step with the
        // opening sound.
        stage->performWithDelay(1500, [this](const Json&) {
            stage->showProp("hatch");
            stage->showProp("card");
            rooms::play("motel-bellBoxOpen");
        });
    }

    std::vector<Json> _required;
    std::vector<int> _dots;
    int _bellStage = 1;
    int _arrow = 1;
    int _rings = 0;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Bell, "game.stages.city2.motel.reception.desk.bell.stage")
