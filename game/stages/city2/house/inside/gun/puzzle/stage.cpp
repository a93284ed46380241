/*
 * Moves a slider one cell at a time over a grid of 6 by 2 cells and solves when the last cells
 * visited equal requiredSequence. A press finds the choice under the point and holds its index;
 * the release makes the move, turns the choices off and starts the slide. When the slide ends, the
 * path is checked and either the glass case is unlocked or the new neighbours are offered. The
 * position is saved in a flag, but the path starts afresh with each visit.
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
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kCase = "city2-house-inside-gun";
constexpr int kColumns = 6;
constexpr int kRows = 2;

// The board under the glass case: the slider walks from cell to neighbouring cell; the last moves
// walked must be the required path.
class GunBoard : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kCase));
        const Json stored = stage->getFlag("sliderPosition");
        _position = stored.is_number_integer() ? stored.get<int>() : 1;
        // Cells run from 1 to 12; a stored number outside that falls back to 1.
        if (_position < 1 || _position > kColumns * kRows) _position = 1;
        stage->setFlag("sliderPosition", _position);
        _choices = stage->getProps("choice");
        _selections = stage->getProps("selection");
        // Runs parallel to _choices, so it must be sized before displayChoices writes to it.
        _enabled.assign(_choices.size(), false);
        for (Prop* selection : _selections) rooms::setAlpha(*selection, 0.01);
        if (Prop* target = rooms::member(_selections, _position); target && target->getVisual())
            if (Prop* slider = stage->getProp("slider"); slider && slider->getVisual()) {
                slider->getVisual()->x = target->getVisual()->x;
                slider->getVisual()->y = target->getVisual()->y;
            }
        displayChoices(true);
        // The cell the slider stands on counts as the first step of the path.
        currentSeqence = {_position};
        _required = rooms::intList(stage->getData("requiredSequence"));
    }

    void onPropPress(Prop& prop, const Json& point) override {
        if (prop.getID() != "board" || unlocked()) return;
        _held = -1;
        const double x = point.value("x", 0.0), y = point.value("y", 0.0);
        for (std::size_t i = 0; i < _choices.size(); ++i) {
            auto visual = _choices[i]->getVisual();
            if (!visual) continue;
            const auto b = visual->contentBounds();
            if (x < b.xMin || x > b.xMax || y < b.yMin || y > b.yMax) continue;
            // An index into _choices, not a cell number. It is held even for a choice that is off,
            // which makes the button sound but gets no highlight.
            _held = static_cast<int>(i);
            rooms::play("generic-buttonOut");
            if (_enabled[i]) {
                for (Prop* selection : _selections)
                    if (rooms::indexOf(*selection) == rooms::indexOf(*_choices[i])) {
                        rooms::setAlpha(*selection, 1);
                        if (selection->getVisual()) selection->getVisual()->toFront();
                    }
            }
            break;
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "board" || unlocked() || _held < 0) return;
        const auto held = static_cast<std::size_t>(_held);
        _held = -1;
        if (!_enabled[held]) return;
        Prop& choice = *_choices[held];
        for (Prop* selection : _selections)
            if (rooms::indexOf(*selection) == rooms::indexOf(choice)) rooms::setAlpha(*selection, 0.01);
        _position = rooms::indexOf(choice);
        stage->setFlag("sliderPosition", _position);
        currentSeqence.push_back(_position);
        // A sliding window as long as the required path: with a length of 3, the path 1, 7, 8
        // followed by 9 becomes 7, 8, 9. A wrong start therefore needs no reset.
        if (currentSeqence.size() > _required.size()) currentSeqence.erase(currentSeqence.begin());
        // The choices go off before the slide starts, to keep a second move from overtaking it.
        clearChoices(false);
        Prop* slider = stage->getProp("slider");
        if (!slider || !slider->getVisual() || !choice.getVisual()) return;
        engine::TransitionParams params;
        params.time = 500;
        params.values = {{"x", choice.getVisual()->x}, {"y", choice.getVisual()->y}};
        params.onComplete = [this] {
            // A solved board offers no more choices: none fade in behind the solve.
            if (checkCurrentSequence())
                onCorrectSequence();
            else
                displayChoices(false);
            rooms::play("house-gunLightDing");
        };
        stage->newTransition(slider->getVisual(), params, "to", "slide");
    }

    void clearChoices(bool instant) {
        for (std::size_t i = 0; i < _choices.size(); ++i) {
            _enabled[i] = false;
            fade(*_choices[i], 0.01, instant, nullptr);
        }
    }

    void displayChoices(bool instant) {
        clearChoices(instant);
        if (unlocked()) return;
        // Cell 8 gives row 2 and column 2; its neighbours are 2 above, 9 to the right and 7 to the
        // left, with nothing below.
        const int row = (_position - 1) / kColumns + 1;
        const int column = (_position - 1) % kColumns + 1;
        const int around[4][2] = {{column, row - 1}, {column, row + 1}, {column + 1, row}, {column - 1, row}};
        for (const auto& cell : around) {
            const int index = getChoice(cell[0], cell[1]);
            if (index == 0) continue;
            for (std::size_t i = 0; i < _choices.size(); ++i)
                if (rooms::indexOf(*_choices[i]) == index)
                    fade(*_choices[i], 1, instant, [this, i] { _enabled[i] = true; });
        }
    }

    // The cell number of a column and row, or 0 off the board.
    static int getChoice(int column, int row) {
        // Checking column and row, not the number, keeps the rows from joining: cell 6 would
        // otherwise have 7 as its right neighbour.
        if (column < 1 || column > kColumns || row < 1 || row > kRows) return 0;
        return (row - 1) * kColumns + column;
    }

    bool checkCurrentSequence() const { return !_required.empty() && currentSeqence == _required; }

    void onCorrectSequence() {
        // From here unlocked() is true, so the board ignores input while the delay runs. The
        // second flag lets the glass case tell a fresh unlock from an old one.
        stage->setFlag("frameUnlocked", true, kCase);
        stage->setFlag("frameJustUnlocked", true, kCase);
        rooms::play("house-gunUnlock");
        clearChoices(true);
        stage->performWithDelay(500, [](const Json&) {
            kivo->inventory->dropItem("glowingBall");
            rooms::play("house-gunOpen");
            kivo->theatre->changeStage(kCase);
        });
    }

    // The path walked in this visit.
    std::vector<int> currentSeqence;

  private:
    bool unlocked() const { return rooms::isSet(stage->getFlag("frameUnlocked", kCase)); }

    void fade(Prop& choice, double alpha, bool instant, std::function<void()> done) {
        // Here done runs at once; otherwise it waits for the fade to complete, so a choice is not
        // enabled by its fade before it is fully shown.
        if (instant || !choice.getVisual()) {
            rooms::setAlpha(choice, alpha);
            if (done) done();
            return;
        }
        engine::TransitionParams params;
        params.time = 100;
        params.values = {{"alpha", alpha}};
        params.onComplete = std::move(done);
        stage->newTransition(choice.getVisual(), params);
    }

    int _position = 1;
    std::vector<int> _required;
    std::vector<Prop*> _choices;
    std::vector<Prop*> _selections;
    std::vector<bool> _enabled;
    int _held = -1;
};

}  // namespace

KIVO_ROOM_SCRIPT(GunBoard, "game.stages.city2.house.inside.gun.puzzle.stage")
