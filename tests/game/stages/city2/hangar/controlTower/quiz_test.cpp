// The tower's computer on its real definitions: the boot screen, the quiz typed on its keyboard
// and the clue screen the computer opens onto once it has been earned.

#include <ostream>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/label.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kTower = "city2-hangar-controlTower";
constexpr const char* kBoot = "city2-hangar-controlTower-computer-startingScreen";
constexpr const char* kQuiz = "city2-hangar-controlTower-computer-questions";
constexpr const char* kClue = "city2-hangar-controlTower-computer-clue";
constexpr const char* kIncorrect = "city2-hangar-controlTower-computer-incorrect";

// Keyboard buttons by number: 1-9 and 10 type digits (10 types "0"), 11 is backspace, 12
// return; on the last question 1-3 type A, B and C.
constexpr int kBackspace = 11;
constexpr int kReturn = 12;

class TowerQuiz : public RoomFixture {
  protected:
    static Prop* button(int n) { return rooms::member(stage().getProps("button"), n); }
    static void key(int n) {
        Prop* p = button(n);
        ASSERT_NE(p, nullptr) << n;
        touch(*p, "justPressed");
        touch(*p, "justReleased");
        stepFrames(2);
    }
    static std::string output() { return dynamic_cast<Label*>(prop("output"))->getText(); }
    // Question n is drawn from its own picture.
    static double alphaOf(int n) {
        const Json path = "images/question" + std::to_string(n) + ".png";
        for (Prop* q : stage().getProps("question"))
            if (q->params()["visual"]["path"] == path) return alpha(q);
        return -1;
    }
};

struct Run {
    const char* name;
    std::vector<int> keys;
    const char* ends;
};

void PrintTo(const Run& r, std::ostream* os) {
    *os << r.name;
}

class TowerQuizRuns : public TowerQuiz, public ::testing::WithParamInterface<Run> {};

TEST_P(TowerQuizRuns, EndOnTheClueOnlyWhenEveryAnswerIsRight) {
    enter(kQuiz);
    for (int n : GetParam().keys) key(n);
    // Judged only after the last question, half a second on.
    EXPECT_EQ(current(), kQuiz);
    stepFrames(32);
    EXPECT_EQ(current(), GetParam().ends);
    const bool won = GetParam().ends == std::string(kClue);
    EXPECT_EQ(kivo->audio->isPlaying("house-blipYes"), won);
    EXPECT_EQ(kivo->audio->isPlaying("house-blipNo"), !won);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TowerQuizRuns,
    ::testing::Values(
        // The last key types a capital B; the accepted answer is a small b.
        Run{"AllRight", {4, 2, kReturn, 7, kReturn, 2}, kClue},
        Run{"OneWrongAmongRight", {4, 3, kReturn, 7, kReturn, 2}, kIncorrect},
        Run{"FirstRightLastWrong", {4, 2, kReturn, 7, kReturn, 1}, kIncorrect},
        Run{"BackspaceMendsATypo", {4, 3, kBackspace, 2, kReturn, 7, kReturn, 2}, kClue},
        Run{"BackspaceOnNothingIsHarmless", {kBackspace, kBackspace, 4, 2, kReturn, 7, kReturn, 2}, kClue},
        Run{"ExtraDigitIsWrong", {4, 2, 10, kReturn, 7, kReturn, 2}, kIncorrect},
        Run{"ReturnOnTheLastSubmitsTheEmptyOutput", {4, 2, kReturn, 7, kReturn, kReturn}, kIncorrect}),
    [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST_F(TowerQuiz, EachQuestionShowsAloneAndStartsWithAnEmptyOutput) {
    enter(kQuiz);
    stepFrames(16);
    EXPECT_DOUBLE_EQ(alphaOf(1), 1);
    EXPECT_DOUBLE_EQ(alphaOf(2), 0.01);
    key(kBackspace);
    EXPECT_EQ(output(), "");
    key(4);
    key(2);
    EXPECT_EQ(output(), "42");
    key(kBackspace);
    EXPECT_EQ(output(), "4");
    key(2);
    key(kReturn);
    EXPECT_EQ(output(), "");
    stepFrames(16);
    EXPECT_DOUBLE_EQ(alphaOf(1), 0.01);
    EXPECT_DOUBLE_EQ(alphaOf(2), 1);
}

TEST_F(TowerQuiz, TheLastQuestionTakesOnlyItsLettersAndOneOfThem) {
    enter(kQuiz);
    for (int n : {4, 2, kReturn, 7, kReturn}) key(n);
    // The digit keys beyond C mean nothing here: pressed, they type and beep nothing.
    kivo->audio->stopAll();
    for (int n : {4, 10, kBackspace}) {
        EXPECT_TRUE(button(n)->isDisabled()) << n;
        key(n);
    }
    EXPECT_EQ(output(), "");
    EXPECT_FALSE(kivo->audio->isPlaying("generic-beep"));
    key(2);
    EXPECT_EQ(output(), "B");
    // A second letter in the wait neither types nor changes the verdict.
    key(1);
    EXPECT_EQ(output(), "B");
    stepFrames(32);
    EXPECT_EQ(current(), kClue);
}

TEST_F(TowerQuiz, TheFailureScreenLeadsBackToAFreshQuiz) {
    enter(kQuiz);
    for (int n : {1, kReturn, 1, kReturn, 1}) key(n);
    stepFrames(32);
    ASSERT_EQ(current(), kIncorrect);
    ASSERT_TRUE(kivo->theatre->goToPreviousStage().has_value());
    stepFrames(2);
    EXPECT_EQ(current(), kQuiz);
    EXPECT_EQ(output(), "");
    for (int n : {4, 2, kReturn, 7, kReturn, 2}) key(n);
    stepFrames(32);
    EXPECT_EQ(current(), kClue);
}

TEST_F(TowerQuiz, TheComputerBootsIntoTheQuizUntilTheClueHasBeenSeen) {
    enter(kTower);
    tap("computer");
    EXPECT_EQ(current(), kBoot);
    stepFrames(55);
    EXPECT_EQ(current(), kBoot);
    stepFrames(10);
    EXPECT_EQ(current(), kQuiz);
    enter(kClue);
    enter(kTower);
    tap("computer");
    EXPECT_EQ(current(), kClue);
    stepFrames(70);
    EXPECT_EQ(current(), kClue);
}

TEST_F(TowerQuiz, TheWoolShowsOnlyOnceItHasBeenPickedUp) {
    enter(kTower);
    EXPECT_FALSE(shown("wool"));
    kivo->inventory->pickupItem("wool", true);
    kivo->inventory->dropItem("wool");
    enter(kTower);
    EXPECT_TRUE(shown("wool"));
}

}  // namespace
