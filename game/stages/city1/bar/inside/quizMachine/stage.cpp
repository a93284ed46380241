/*
 * Runs a multiple-choice quiz whose progress lives in stage flags while the screen state lives in
 * two members, the current question's number and the name of the message on show. Pressing the
 * screen starts the game, and releasing an answer records it and moves to the next question. After
 * the last question the recorded sequence is judged as a whole, which leads to the win or the lose
 * message. On those messages the same answer props serve as menu options, so the handler for
 * answers first checks which of the two is on screen. Building the stage reads the flags and
 * either resumes the stored question, shows the won state or resets to the start screen.
 */
#include "kivo/stage/stage.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/display/shape.h"
#include "engine/runtime/transitions.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/services/language.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// A number, or a numeric text, as a number; nothing otherwise.
std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        try {
            // The count of characters read must equal the whole length, so "2" gives 2 while "2b"
            // stops after one character and gives nothing. Text with no leading number makes stod
            // throw, which ends in the same empty result.
            std::size_t used = 0;
            const double n = std::stod(value.get<std::string>(), &used);
            if (used == value.get<std::string>().size()) return n;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// Translates a key held in JSON. A value that is not a string, such as the null default used for
// an absent field, gives empty text.
std::string text(const Json& key) {
    return key.is_string() ? kivo->language->translate(key.get<std::string>()) : std::string();
}

// An answer's number, 0 when it has none.
int numberOf(const Prop& answer) {
    // The 0 doubles as "no answer": entry() finds no text for it and onPropRelease ignores the
    // press.
    const Json index = answer.getProperty("index");
    return index.is_number_integer() ? index.get<int>() : 0;
}

// The translation of entry n (from 1) of a list of keys; empty when there is none.
std::string entry(const Json& list, int n) {
    // The bounds are tested before the list is indexed, since n counts from 1 and the array from
    // 0. With four entries, n = 4 reads list[3], while 0 and 5 give empty text.
    return n >= 1 && list.is_array() && n <= static_cast<int>(list.size()) ? text(list[n - 1])
                                                                           : std::string();
}

// Does nothing when the prop's visual is not a shape.
void fill(Prop& prop, engine::render::Rgba colour) {
    if (auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(prop.getVisual()))
        shape->setFillColor(colour);
}

// The quiz machine: every question answered right lights its hatch with the first hall key.
// Everything that lasts is in flags, so the game resumes at the question the player left.
class QuizMachine : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bar-inside"));
        _questions = stage->getData("questions");
        if (!_questions.is_array()) _questions = Json::array();
        _messages = stage->getData("messages");
        if (!_messages.is_object()) _messages = Json::object();
        stage->hideProp("resultsScreen");
        if (flagSet("gameStarted")) {
            if (flagSet("gameWon")) {
                stage->hideProp("questionScreen");
                stage->hideProp("question");
                stage->hideProps("answer");
                lightUpHatch();
            } else {
                startGame();
            }
        } else {
            // Also the path for a first visit, where it puts the flags and props into their
            // starting state.
            endGame();
        }
        if (Prop* begin = stage->getProp("tapToBegin")) {
            rooms::setAlpha(*begin, 0.01);
            blink(1);
        }
        // The hatch is settled apart from the branch above, because leaving the win message
        // through endGame() clears gameStarted but keeps gameWon.
        if (flagSet("gameWon")) {
            lightUpHatch();
        } else {
            stage->hideProp("hatchLit");
            stage->hideProp("key");
        }
        // The factors apply to the size a label has now, so this must run once per build; a second
        // pass would shrink the text again. An answer of size 40 becomes 30.
        if (rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"))) {
            if (auto* question = label("question")) question->setSize(question->getSize() * 0.85);
            for (Prop* answer : stage->getProps("answer"))
                if (auto* l = dynamic_cast<Label*>(answer)) l->setSize(l->getSize() * 0.75);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "screen") {
            // The focus taken here is given back in onPropRelease, which every branch for a
            // focused prop does first.
            stage->setFocus(&prop);
        } else if (prop.getID() == "answer") {
            stage->setFocus(&prop);
            fill(prop, {1, 1, 0, 1});
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "screen") {
            stage->setFocus(nullptr);
            if (!flagSet("gameStarted")) {
                startGame();
                kivo->audio->play("bar-quizStart");
            } else if (flagSet("gameWon")) {
                kivo->messages->show("|No need to play again, I already know all the answers.|");
            }
        } else if (prop.getID() == "answer") {
            stage->setFocus(nullptr);
            fill(prop, {1, 1, 1, 1});
            if (const int n = numberOf(prop)) answerQuestion(n);
        }
    }

    void startGame() {
        stage->setFlag("gameStarted", true);
        stage->showProp("questionScreen");
        stage->showProp("question");
        stage->showProps("answer");
        stage->hideProp("resultsScreen");
        stage->hideProp("startScreen");
        stage->hideProp("tapToBegin");
        const Json current = stage->getFlag("currentQuestion");
        // A stored question is shown at once, without fades, as the player has already seen it.
        // After an ended game or a message the flag is null, so the quiz opens at question 1 with
        // the fades; a number beyond the question list is treated the same way.
        if (current.is_number_integer() && current.get<int>() >= 1 && current.get<int>() <= count())
            showQuestion(current.get<int>(), true);
        else
            showQuestion(1, false);
    }

    void endGame() {
        stage->setFlag("gameStarted", false);
        stage->hideProp("questionScreen");
        stage->hideProp("resultsScreen");
        stage->hideProp("question");
        stage->hideProps("answer");
        stage->showProp("startScreen");
        stage->showProp("tapToBegin");
        // With the flags emptied and both members below reset, answerQuestion() has neither a
        // question nor a message to act on until startGame() runs.
        stage->setFlag("currentQuestion", nullptr);
        stage->setFlag("currentSequence", Json::array());
        _index = 0;
        _messageName.clear();
    }

    // Puts question q, counted from 1, on screen and makes it the resume point. With atOnce the
    // answers can be pressed immediately; otherwise they stay disabled until their fades end. A
    // number out of range changes nothing.
    void showQuestion(int q, bool atOnce) {
        if (q < 1 || q > count()) return;
        const Json& record = _questions[q - 1];
        if (auto* question = label("question")) {
            // Alpha must be 1 before the fade, because fadeIn() gives a starting value and the
            // transition runs from there to the alpha the prop has now.
            rooms::setAlpha(*question, 1);
            question->setText(text("|Question|") + " " + std::to_string(q) + " of " +
                              std::to_string(count()) + "\n\n " + text(record.value("question", Json())));
            if (!atOnce) fadeIn(*question, "question", 500, 500);
        }
        const Json answers = record.value("answers", Json::array());
        const auto props = stage->getProps("answer");
        for (std::size_t i = 0; i < props.size(); ++i) {
            Prop& answer = *props[i];
            const std::string name = "answer" + std::to_string(i + 1);
            // Cancelled here as well as in fadeIn(), since the atOnce path starts no new fade that
            // would replace one still running under this name.
            stage->cancelTransition(name);
            rooms::setAlpha(answer, 1);
            const int n = numberOf(answer);
            const std::string said = entry(answers, n);
            if (auto* l = dynamic_cast<Label*>(&answer))
                l->setText(n >= 1 && n <= 4 ? std::string(1, static_cast<char>('A' + n - 1)) + ". " + said
                                            : said);
            answer.setName(said);
            if (atOnce) {
                answer.enable();
            } else {
                answer.disable();
                // The delay grows with the answer's number, so they appear in turn: answer 1
                // starts after 700 ms and answer 4 after 1300 ms, and each can be pressed 500 ms
                // after its start.
                fadeIn(answer, name, 500, 500 + 200 * n, true);
            }
        }
        stage->setFlag("currentQuestion", q);
        _index = q;
        _messageName.clear();
    }

    // Shows the message named m in the question's place and its options in the answers' places. An
    // unknown name leaves an empty text and no option to press.
    void showMessages(const std::string& m) {
        const Json message = _messages.value(m, Json::object());
        if (auto* question = label("question")) {
            rooms::setAlpha(*question, 1);
            question->setText(text(message.value("text", Json())));
            fadeIn(*question, "question", 100, 100);
        }
        const Json options = message.value("options", Json::array());
        const auto props = stage->getProps("answer");
        for (std::size_t i = 0; i < props.size(); ++i) {
            Prop& answer = *props[i];
            const std::string name = "answer" + std::to_string(i + 1);
            stage->cancelTransition(name);
            const int n = numberOf(answer);
            const std::string said = entry(options, n);
            auto* l = dynamic_cast<Label*>(&answer);
            // All answers are disabled first, and those with an option text are enabled again when
            // their fade ends. The others stay blank and disabled.
            answer.disable();
            if (!said.empty()) {
                if (l) l->setText(said);
                answer.setName(said);
                rooms::setAlpha(answer, 1);
                fadeIn(answer, name, 100, 200 + 100 * n, true);
            } else if (l) {
                l->setText("");
            }
        }
        // Clearing the question means the next startGame() begins at question 1. Setting the
        // message name switches answerQuestion() from recording answers to reading a menu choice.
        stage->setFlag("currentQuestion", nullptr);
        _index = 0;
        _messageName = m;
    }

    void answerQuestion(int n) {
        pockle::AudioPlayOptions quiet;
        quiet.volume = 0.05;
        kivo->audio->play("bar-quizSelect", quiet);
        if (!_messageName.empty()) {
            // Option 1 plays again; any other option returns to the start screen.
            if (n == 1)
                startGame();
            else
                endGame();
            return;
        }
        if (_index < 1) return;
        const int q = _index;
        Json sequence = stage->getFlag("currentSequence");
        if (!sequence.is_array()) sequence = Json::array();
        while (static_cast<int>(sequence.size()) < q) sequence.push_back(nullptr);
        sequence[q - 1] = n;
        stage->setFlag("currentSequence", sequence);
        stage->setFlag("question" + std::to_string(q) + "Correct", isCorrect(q, Json(n)));
        nextQuestion();
    }

    void nextQuestion() {
        if (_index < count())
            showQuestion(_index + 1, false);
        else
            checkAnswers();
    }

    void checkAnswers() {
        const Json sequence = stage->getFlag("currentSequence");
        // The sequence must hold exactly one answer per question, and the loop stops at the first
        // wrong one. The answers are judged afresh here; the per-question flags are not consulted.
        bool won = sequence.is_array() && static_cast<int>(sequence.size()) == count();
        for (int q = 1; won && q <= count(); ++q) won = isCorrect(q, sequence[q - 1]);
        if (won)
            gameWon();
        else
            gameOver();
    }

    void gameWon() {
        stage->hideProp("questionScreen");
        stage->showProp("resultsScreen");
        // The flag is set at once although the hatch lights 750 ms later, so a stage built in
        // between already shows the prize through onBuild().
        stage->setFlag("gameWon", true);
        showMessages("win");
        kivo->audio->play("bar-quizWin");
        stage->performWithDelay(750, [this](const Json&) {
            kivo->audio->play("bar-quizMachineHatchLightUp");
            lightUpHatch();
        });
    }

    void gameOver() {
        stage->hideProp("questionScreen");
        stage->showProp("resultsScreen");
        showMessages("lose");
        kivo->audio->play("bar-quizLose");
    }

    void lightUpHatch() {
        stage->showProp("hatchLit");
        // The key stays out of sight once it has been picked up, however often the hatch is lit.
        if (!kivo->inventory->hasItemBeenPickedUp("hallKey1")) stage->showProp("key");
    }

  private:
    bool flagSet(std::string_view name) const { return rooms::isSet(stage->getFlag(name)); }
    int count() const { return static_cast<int>(_questions.size()); }
    // Null when the prop is absent or is not a label, so callers test the result.
    Label* label(std::string_view id) const { return dynamic_cast<Label*>(stage->getProp(id)); }

    bool isCorrect(int q, const Json& given) const {
        if (q < 1 || q > count()) return false;
        // Both sides are compared as numbers, so a correct entry written as "2" matches the answer
        // 2. A side without a number makes the answer wrong.
        const auto want = numberOf(_questions[q - 1].value("correct", Json()));
        const auto got = numberOf(given);
        return want && got && *want == *got;
    }

    // Fades the prop in from 0.01 after the delay; an answer takes presses only once it is in.
    void fadeIn(Prop& prop, const std::string& name, double time, double delay, bool enableAtEnd = false) {
        if (!prop.getVisual()) return;
        stage->cancelTransition(name);
        engine::TransitionParams params;
        params.time = time;
        params.delay = delay;
        params.values = {{"alpha", 0.01}};
        if (enableAtEnd) {
            // The fade may outlast the prop, so the callback holds a weak handle and enables the
            // prop if it still exists.
            WeakHandle<Prop> handle = prop.weak();
            params.onComplete = [handle] {
                if (Prop* p = handle.get()) p->enable();
            };
        }
        stage->newTransition(prop.getVisual(), params, "from", name);
    }

    // "Tap to begin" blinks for as long as the stage stands.
    void blink(double alpha) {
        Prop* begin = stage->getProp("tapToBegin");
        if (!begin || !begin->getVisual()) return;
        engine::TransitionParams params;
        params.time = 500;
        params.delay = 1000;
        params.values = {{"alpha", alpha}};
        // Each half ends by starting the opposite one. The exact comparison works because the
        // values passed are the literals 1 and 0.01; a half takes 1000 ms of pause and 500 ms of
        // fade.
        params.onComplete = [this, alpha] { blink(alpha == 1 ? 0.01 : 1); };
        stage->newTransition(begin->getVisual(), params, "to", "tapToBegin");
    }

    Json _questions = Json::array();
    Json _messages = Json::object();
    // Question on screen, counted from 1, or 0 when there is none. It is 0 whenever _messageName
    // is set.
    int _index = 0;
    // Name of the message on screen, empty during questions and on the start screen.
    std::string _messageName;
};

}  // namespace

KIVO_ROOM_SCRIPT(QuizMachine, "game.stages.city1.bar.inside.quizMachine.stage")
