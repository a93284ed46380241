// The quiz machine: three questions judged together, resumed where the player left them, with a
// lost game retried from its first question and a won one lighting the hatch for good.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/inside/hatch_room.h"

namespace {

const char* const kQuiz = "city1-bar-inside-quizMachine";

class QuizMachine : public bar_hatches::HatchRoom {
  protected:
    // Each line ends in a newline so that answers can be joined into one script. Answers 2, 4 and
    // 1, in that order, win the game; any other answer makes its question wrong.
    static std::string answerLine(int n) { return "tap prop answer[index=" + std::to_string(n) + "]\n"; }
    static Json quizFlag(std::string_view name) { return flag(kQuiz, name); }
    // One disabled answer is enough for false. With no answer props at all the loop finds nothing
    // and the result is true, so this says nothing about whether they exist.
    static bool answersEnabled() {
        for (Prop* p : here().getProps("answer"))
            if (p->isDisabled()) return false;
        return true;
    }
};

TEST_F(QuizMachine, TheStartScreenBlinksTapToBeginUntilTheScreenIsTapped) {
    enter(kQuiz);
    EXPECT_TRUE(shown("startScreen"));
    EXPECT_FALSE(shown("questionScreen"));
    EXPECT_FALSE(shown("question"));
    // A dark prop rests at alpha 0.01 here, not at 0, so tests for darkness compare with that
    // value.
    EXPECT_EQ(alpha("tapToBegin"), 0.01);
    // The prompt is near full brightness 1550 ms after entering and near dark again 1500 ms later.
    // The tolerance of 0.05 allows for the frame on which each wait ends.
    waitMs(1550);
    EXPECT_NEAR(alpha("tapToBegin"), 1, 0.05);
    waitMs(1500);
    EXPECT_NEAR(alpha("tapToBegin"), 0.01, 0.05);
    ASSERT_TRUE(play("tap prop screen\n"));
    EXPECT_EQ(quizFlag("gameStarted"), Json(true));
    EXPECT_EQ(quizFlag("currentQuestion"), Json(1));
    EXPECT_FALSE(shown("tapToBegin"));
    EXPECT_EQ(text("question"), "Question 1 of 3\n\n How many legs does a spider have?");
    EXPECT_EQ(text("answer", 2), "B. Eight");
}

TEST_F(QuizMachine, AnswersTakeNoPressBeforeTheyHaveFadedIn) {
    enter(kQuiz);
    ASSERT_TRUE(play("tap prop screen\n"));
    EXPECT_FALSE(answersEnabled());
    // This tap lands while the answers are still disabled, so the question must stay at 1. If it
    // were taken, the counter would already be at 2.
    quickTap(prop("answer", 1));
    EXPECT_EQ(quizFlag("currentQuestion"), Json(1));
    waitMs(1900);
    EXPECT_TRUE(answersEnabled());
}

TEST_F(QuizMachine, LeavingAtTheThirdQuestionResumesThereWithItsAnswersAtOnce) {
    enter(kQuiz);
    // Both answers are right, so after the return a single right answer to the third question
    // wins. That works only if the first two results outlived the leaving.
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(2) + answerLine(4)));
    EXPECT_EQ(quizFlag("currentQuestion"), Json(3));
    enter("city1-bridge-room");
    enter(kQuiz);
    // No wait comes before this check: a resumed question skips the fade that a fresh one needs.
    EXPECT_TRUE(answersEnabled());
    EXPECT_EQ(alpha("answer", 1), 1);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the question's wording open.
    EXPECT_EQ(text("question").rfind("Question 3 of 3", 0), 0u);
    ASSERT_TRUE(play(answerLine(1)));
    EXPECT_EQ(quizFlag("gameWon"), Json(true));
}

TEST_F(QuizMachine, OneWrongAnswerLosesOnlyAtTheEndAndTheFirstOptionRetriesFromQuestionOne) {
    enter(kQuiz);
    // Answer 2 is right for the first question and 3 is wrong for the second, where 4 is right.
    // The game still moves on to question 3 and keeps the failure in a flag.
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(2) + answerLine(3)));
    EXPECT_EQ(quizFlag("currentQuestion"), Json(3)) << "a wrong answer is not revealed";
    EXPECT_EQ(quizFlag("question2Correct"), Json(false));
    ASSERT_TRUE(play(answerLine(1)));
    EXPECT_TRUE(shown("resultsScreen"));
    EXPECT_EQ(text("question"), "Game over! Not every answer was right.");
    EXPECT_EQ(text("answer", 1), "Try again");
    EXPECT_EQ(text("answer", 3), "");
    // A null counter means that no question is being asked while the results are up.
    EXPECT_EQ(quizFlag("currentQuestion"), Json());
    EXPECT_NE(quizFlag("gameWon"), Json(true));
    // The same answer props now carry the message's options, so index 1 is the retry and not an
    // answer to a question.
    ASSERT_TRUE(play(answerLine(1)));
    EXPECT_EQ(quizFlag("currentQuestion"), Json(1));
    // A retry keeps the lost game's answers and each new answer replaces the one in its own place.
    // After answers 2 and 4 the list is 2, 4, 1, where the last 1 is still the old game's; the
    // counter, not the length of the list, tells how far the player is.
    EXPECT_EQ(quizFlag("currentSequence"), Json::array({2, 3, 1})) << "overwritten one by one";
    ASSERT_TRUE(play(answerLine(2) + answerLine(4)));
    EXPECT_EQ(quizFlag("currentSequence"), Json::array({2, 4, 1}));
    ASSERT_TRUE(play(answerLine(1)));
    EXPECT_EQ(quizFlag("gameWon"), Json(true));
}

TEST_F(QuizMachine, ALostGameLeftAndResumedStartsAgainAtQuestionOne) {
    enter(kQuiz);
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(1) + answerLine(1) + answerLine(1)));
    ASSERT_TRUE(shown("resultsScreen"));
    // The player leaves from the results screen without choosing an option. Coming back must act
    // as a retry and not show the old message again.
    enter("city1-bridge-room");
    enter(kQuiz);
    EXPECT_EQ(quizFlag("currentQuestion"), Json(1));
    EXPECT_FALSE(shown("resultsScreen"));
}

TEST_F(QuizMachine, TheSecondOptionOfAMessageEndsTheGame) {
    enter(kQuiz);
    // The first three answers finish a lost game; the fourth falls on the results message, where
    // index 2 ends the game.
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(1) + answerLine(1) + answerLine(1) + answerLine(2)));
    // Comparing against true accepts both a flag set to false and one that was removed.
    EXPECT_NE(quizFlag("gameStarted"), Json(true));
    EXPECT_TRUE(shown("startScreen"));
    EXPECT_EQ(quizFlag("currentSequence"), Json::array());
}

TEST_F(QuizMachine, AWinShowsTheMessageThenLightsTheHatch) {
    enter(kQuiz);
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(2) + answerLine(4) + answerLine(1)));
    EXPECT_EQ(quizFlag("gameWon"), Json(true));
    EXPECT_EQ(text("question"), "You win! Claim your prize below.");
    // The hatch must stay dark at the moment of winning, although the flag is already set. It
    // lights, with its key, within the next 800 ms.
    EXPECT_FALSE(shown("hatchLit"));
    waitMs(800);
    EXPECT_TRUE(shown("hatchLit"));
    EXPECT_TRUE(shown("key"));
}

TEST_F(QuizMachine, AWonMachineStillStartedOnlyRemarksWhenTapped) {
    // Started and won are set with no current question stored. The win must take precedence, so
    // the tap gives a caption and no question begins.
    setFlag(kQuiz, "gameStarted", true);
    setFlag(kQuiz, "gameWon", true);
    enter(kQuiz);
    EXPECT_FALSE(shown("question"));
    EXPECT_TRUE(shown("hatchLit"));
    ASSERT_TRUE(play("tap prop screen\n"));
    EXPECT_FALSE(caption().empty());
    EXPECT_FALSE(shown("question"));
    EXPECT_EQ(quizFlag("currentQuestion"), Json());
}

TEST_F(QuizMachine, AWonMachineEndedFromItsMessagePlaysAgainAndStaysWon) {
    enter(kQuiz);
    // The fourth answer ends the game from the winning message. That returns to the start screen
    // but keeps the won flag, so a second game can begin.
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(2) + answerLine(4) + answerLine(1) + answerLine(2)));
    ASSERT_TRUE(shown("startScreen"));
    // This second game is lost on purpose: losing must neither clear the won flag nor darken the
    // hatch.
    ASSERT_TRUE(play("tap prop screen\n" + answerLine(1) + answerLine(1) + answerLine(1)));
    EXPECT_EQ(text("question"), "Game over! Not every answer was right.");
    EXPECT_EQ(quizFlag("gameWon"), Json(true));
    EXPECT_TRUE(shown("hatchLit"));
}

TEST_F(QuizMachine, TheDyslexicFontShrinksQuestionAndAnswers) {
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", true, true);
    enter(kQuiz);
    // The setting is switched back before the sizes are read, so they must come from the build,
    // and later tests find the normal font. The question shrinks from 12 to 10.2 and the answers
    // to 9.
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", false, true);
    EXPECT_DOUBLE_EQ(dynamic_cast<Label&>(prop("question")).getSize(), 12 * 0.85);
    EXPECT_DOUBLE_EQ(dynamic_cast<Label&>(prop("answer", 4)).getSize(), 12 * 0.75);
}

// The stage left behind is destroyed a frame after the new build, and must not take the new
// stage's blinking, started under the same name, with it.
TEST_F(QuizMachine, TapToBeginKeepsBlinkingWhenTheMachineIsBuiltAgainOverItself) {
    enter(kQuiz);
    waitMs(200);
    // The second build comes 200 ms into the first one's blinking, and the 1550 ms to full
    // brightness count from here.
    enter(kQuiz);
    waitMs(1550);
    EXPECT_NEAR(alpha("tapToBegin"), 1, 0.05);
}

}  // namespace
