// The triangle of lights: each toggles only itself, and the pattern of the wringer's clue opens it.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;
using testing_support::stepFrames;

// Presses lights by number and checks the stored pattern, the lights' alpha and the opening of the
// box. A press flips one entry of currentSequence, light n being entry n - 1. The pattern with
// lights 1, 3, 5 and 6 lit unlocks the box, and the move to the opened view follows later.
const char* const kBox = "city2-motel-room-trianglePuzzle";

class Triangle : public MotelTest {
  protected:
    // The wait lets the light's fade end; without it a second toggle of the same light would be
    // ignored.
    static bool toggle(int n) { return tapOn("prop light#" + std::to_string(n)) && play("wait 20\n"); }
};

TEST_F(Triangle, ALightTogglesItselfAndIsKeptAcrossVisits) {
    enter(kBox);
    EXPECT_EQ(alphaOf("light", 2), 0.01);
    ASSERT_TRUE(toggle(2));
    EXPECT_EQ(flag(kBox, "currentSequence"), Json::array({false, true, false, false, false, false}));
    EXPECT_EQ(alphaOf("light", 2), 1);
    EXPECT_EQ(alphaOf("light", 1), 0.01);
    ASSERT_TRUE(toggle(2));
    EXPECT_EQ(alphaOf("light", 2), 0.01);
    ASSERT_TRUE(toggle(4));
    enter("city2-motel-room");
    enter(kBox);
    EXPECT_EQ(alphaOf("light", 4), 1);
}

TEST_F(Triangle, ALightFadingTakesNoPressButAnotherOneDoes) {
    enter(kBox);
    // The second tap meets light 1 still fading and is dropped; the third counts because a fade
    // blocks only its own light.
    tapNow(prop("light", 1));
    tapNow(prop("light", 1));
    tapNow(prop("light", 3));
    stepFrames(20);
    EXPECT_EQ(flag(kBox, "currentSequence"), Json::array({true, false, true, false, false, false}));
}

TEST_F(Triangle, TheRightPatternOpensTheBoxHalfASecondLater) {
    enter(kBox);
    for (int n : {1, 3, 5}) ASSERT_TRUE(toggle(n));
    EXPECT_TRUE(flag(kBox, "boxUnlocked").is_null());
    ASSERT_TRUE(play("tap prop light#6\n"));
    // Twenty frames are about 333 ms, which leaves the flag set but the move still to come.
    stepFrames(20);
    EXPECT_EQ(flag(kBox, "currentSequence"), Json::array({true, false, true, false, true, true}));
    EXPECT_EQ(flag(kBox, "boxUnlocked"), true);
    EXPECT_EQ(stageName(), kBox);
    waitMs(500);
    EXPECT_EQ(stageName(), "city2-motel-room-trianglePuzzle-open");
}

TEST_F(Triangle, APatternAlreadyRightAtTheBuildWaitsForAToggle) {
    setFlag(kBox, "currentSequence", Json::array({true, false, true, false, true, true}));
    enter(kBox);
    waitMs(1000);
    EXPECT_TRUE(flag(kBox, "boxUnlocked").is_null());
    // The first toggle breaks the pattern and the second restores it, which is the change that
    // unlocks the box.
    ASSERT_TRUE(toggle(2));
    ASSERT_TRUE(toggle(2));
    EXPECT_EQ(flag(kBox, "boxUnlocked"), true);
}

}  // namespace
