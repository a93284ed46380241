/*
 * Runs a typed quiz and picks the next stage from the result. A released button becomes a key
 * through the current question's map; handleKey then edits the output label or submits, and submit
 * judges the answer and either moves on or schedules the change of stage. The typed text lives in
 * the label alone. _current is the one-based number that selects picture, key map and accepted
 * answers together, so it has to be up to date before the buttons are refreshed.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// A stage-data entry as text: numbers are written out, anything else is no text.
std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return {};
}

// Folds case byte by byte, so that answers compare without regard to capitals. The unsigned char
// parameter matters: std::tolower is undefined for negative values, which plain char can hold for
// bytes above 127.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The computer quiz: questions answered on a keyboard whose keys change meaning per question.
// A wrong answer is told only after the last question.
class Questions : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower"));
        _questions = stage->getProps("question");
        _buttons = stage->getProps("button");
        _maps = rooms::listOf(stage->getData("maps"));
        _answers = rooms::listOf(stage->getData("answers"));
        _output = dynamic_cast<Label*>(stage->getProp("output"));
        showQuestion(1);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button" || _finished || !isEnabled(prop)) return;
        rooms::holdFocus(*stage, prop);
        rooms::setAlpha(prop, 0.5);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        // Focus and alpha are put back before the state is tested, so a button held down while the
        // quiz ends is still let go.
        rooms::releaseFocus(*stage);
        rooms::setAlpha(prop, 0.01);
        if (_finished || !isEnabled(prop)) return;
        handleKey(keyOf(prop));
        rooms::play(rooms::sounds::beep);
    }

  private:
    // Takes a one-based number: for n = 2 the picture at index 1 fades to 1.0 and the others to
    // 0.01. The buttons are refreshed from _current rather than from n, so both must agree when
    // this is called.
    void showQuestion(int n) {
        for (std::size_t i = 0; i < _questions.size(); ++i) {
            engine::TransitionParams fade;
            fade.time = 250;
            fade.values = {{"alpha", static_cast<int>(i) + 1 == n ? 1.0 : 0.01}};
            stage->newTransition(_questions[i]->getVisual(), fade);
        }
        for (Prop* button : _buttons) {
            if (isEnabled(*button))
                button->enable();
            else
                button->disable();
        }
    }

    // The button's entry in the current question's map, else its own number.
    std::string keyOf(const Prop& button) const {
        // For question 2, button 3 reads _maps[1][2]. A question without a map, or a map with
        // fewer entries, falls back to the number, here "3". An entry that is neither text nor an
        // integer gives an empty key, which disables the button.
        const int n = rooms::indexOf(button);
        if (_current >= 1 && _current <= static_cast<int>(_maps.size())) {
            const auto map = rooms::listOf(_maps[static_cast<std::size_t>(_current - 1)]);
            if (n >= 1 && n <= static_cast<int>(map.size()))
                return textOf(map[static_cast<std::size_t>(n - 1)]);
        }
        return std::to_string(n);
    }
    bool isEnabled(const Prop& button) const { return !keyOf(button).empty(); }

    // The answers set the length of the quiz, not the pictures: with five answers this turns true
    // at _current 5.
    bool lastQuestion() const { return _current >= static_cast<int>(_answers.size()); }

    std::string typed() const { return _output ? _output->getText() : std::string(); }
    void setTyped(const std::string& text) {
        if (_output) _output->setText(text);
    }

    void handleKey(const std::string& key) {
        if (key == "return") {
            submit(typed());
        } else if (key == "backspace") {
            std::string text = typed();
            // Whole characters only, should a key ever type one of several bytes.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            if (!text.empty()) text.pop_back();
            setTyped(text);
        } else if (lastQuestion()) {
            // The last question takes a single key as its whole answer. The key itself is
            // submitted, not the label's text, so anything already typed does not count.
            setTyped(typed() + key);
            submit(key);
        } else {
            setTyped(typed() + key);
        }
    }

    // One match among the accepted entries is enough, and a question without accepted entries
    // counts as wrong. A miss is remembered in _allCorrect, which is not set back to true during
    // the run.
    void submit(const std::string& answer) {
        bool right = false;
        if (_current >= 1 && _current <= static_cast<int>(_answers.size()))
            for (const Json& accepted : rooms::listOf(_answers[static_cast<std::size_t>(_current - 1)]))
                if (lowered(textOf(accepted)) == lowered(answer)) right = true;
        if (!right) _allCorrect = false;
        if (lastQuestion()) {
            // The run is over: a second key in the wait would judge and leave twice.
            _finished = true;
            // Copied to a local so that the delayed callback carries the result itself and does
            // not need this script.
            const bool won = _allCorrect;
            stage->performWithDelay(500, [won](const Json&) {
                rooms::play(won ? rooms::sounds::yes : rooms::sounds::no);
                kivo->theatre->changeStage(won ? "city2-hangar-controlTower-computer-clue"
                                               : "city2-hangar-controlTower-computer-incorrect");
            });
            return;
        }
        // Must come before showQuestion, which looks up the keys of the new question through
        // _current.
        ++_current;
        showQuestion(_current);
        setTyped("");
    }

    std::vector<Prop*> _questions;
    std::vector<Prop*> _buttons;
    std::vector<Json> _maps;
    std::vector<Json> _answers;
    Label* _output = nullptr;
    int _current = 1;
    bool _allCorrect = true;
    bool _finished = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Questions, "game.stages.city2.hangar.controlTower.computer.questions.stage")
