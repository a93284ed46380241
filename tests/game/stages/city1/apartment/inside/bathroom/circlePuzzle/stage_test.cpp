// The circle of panels: each release flips a panel, the check runs when its fade ends, and the
// right pattern opens the container.

#include <gtest/gtest.h>

#include <string>

#include "kivo/stage/theatre.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

const char* const kCircle = "city1-apartment-inside-bathroom-circlePuzzle";
const char* const kOpen = "city1-apartment-inside-bathroom-circlePuzzle-open";

class CirclePuzzle : public ApartmentRoom {
  protected:
    static Json lit(std::size_t n) { return flag(kCircle, "slice" + std::to_string(n) + "Pressed"); }
    // Lit panels as "101010", by index.
    static void setPattern(const std::string& pattern) {
        for (std::size_t n = 1; n <= pattern.size(); ++n)
            kivo->flags->set(stageFlag(kCircle, "slice" + std::to_string(n) + "Pressed"),
                             pattern[n - 1] == '1');
    }
    static void flip(std::size_t n) {
        press("slice", n);
        release("slice", n);
    }
};

TEST_F(CirclePuzzle, APanelWithNoValueIsWrittenDarkAndLitOnesShowAtFullAlpha) {
    kivo->flags->set(stageFlag(kCircle, "slice2Pressed"), true);
    enter(kCircle);
    EXPECT_EQ(lit(1), Json(false));
    EXPECT_EQ(lit(2), Json(true));
    EXPECT_DOUBLE_EQ(alpha("slice", 2), 1);
    EXPECT_NEAR(alpha("slice", 1), 0.01, 1e-6);
}

TEST_F(CirclePuzzle, AReleaseFlipsThePanelAndFadesItOverTheFadeTime) {
    enter(kCircle);
    flip(1);
    EXPECT_EQ(lit(1), Json(true));
    waitMs(100);
    EXPECT_GT(alpha("slice", 1), 0.2);
    EXPECT_LT(alpha("slice", 1), 0.9);
    waitMs(150);
    EXPECT_DOUBLE_EQ(alpha("slice", 1), 1);
    flip(1);
    EXPECT_EQ(lit(1), Json(false));
    waitMs(250);
    EXPECT_NEAR(alpha("slice", 1), 0.01, 1e-6);
}

TEST_F(CirclePuzzle, AFlipBackWithinTheFadeReplacesItSoThePanelEndsDark) {
    enter(kCircle);
    flip(3);
    waitMs(50);
    flip(3);
    waitMs(300);
    EXPECT_EQ(lit(3), Json(false));
    EXPECT_NEAR(alpha("slice", 3), 0.01, 1e-6);
}

TEST_F(CirclePuzzle, TheCheckWaitsForTheFadeThenOpensAndClearsEveryPanel) {
    setPattern("101000");
    enter(kCircle);
    flip(5);
    EXPECT_NE(flag(kCircle, "puzzleOpen"), Json(true));
    waitMs(250);
    EXPECT_EQ(flag(kCircle, "puzzleOpen"), Json(true));
    for (std::size_t n = 1; n <= 6; ++n) EXPECT_EQ(lit(n), Json(false)) << n;
    waitMs(700);
    EXPECT_EQ(stageName(), kCircle);
    EXPECT_NEAR(alpha("slice", 1), 0.01, 1e-6);
    // A second after the solve, which came at the end of the fade.
    waitMs(300);
    EXPECT_EQ(stageName(), kOpen);
}

TEST_F(CirclePuzzle, AWrongPatternDoesNothing) {
    setPattern("111010");
    enter(kCircle);
    flip(6);
    waitMs(300);
    EXPECT_NE(flag(kCircle, "puzzleOpen"), Json(true));
    EXPECT_EQ(stageName(), kCircle);
}

TEST_F(CirclePuzzle, APanelReleasedAfterTheSolveStillFlipsAndTheBathroomShowsIt) {
    setPattern("101010");
    kivo->flags->set(stageFlag(kCircle, "puzzleOpen"), true);
    enter(kCircle);
    // The press is refused, the release still flips.
    flip(2);
    EXPECT_EQ(lit(2), Json(true));
    enter("city1-apartment-inside-bathroom");
    EXPECT_DOUBLE_EQ(alpha("slice", 2), 1);
    EXPECT_NEAR(alpha("slice", 1), 1, 1e-6);
    EXPECT_NEAR(alpha("slice", 4), 0.01, 1e-6);
}

// The bathroom's ring leads to the puzzle until it is solved, then to the opened container, which
// sounds only when opened from the bathroom or the puzzle.
TEST_F(CirclePuzzle, TheBathroomRingLeadsToThePuzzleThenToTheOpenedContainer) {
    enter("city1-apartment-inside-bathroom");
    tap("circlePuzzle");
    stepFrames(2);
    EXPECT_EQ(stageName(), kCircle);
    kivo->flags->set(stageFlag(kCircle, "puzzleOpen"), true);
    enter("city1-apartment-inside-bathroom");
    tap("circlePuzzle");
    stepFrames(2);
    EXPECT_EQ(stageName(), kOpen);
    EXPECT_TRUE(shown("bluePiece"));
    EXPECT_EQ(kivo->theatre->getPreviousStageName(),
              std::optional<std::string>("city1-apartment-inside-bathroom"));
}

}  // namespace
