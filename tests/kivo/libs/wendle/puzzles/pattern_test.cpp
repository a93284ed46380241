/*
 * Turns the tiles of a two-by-two pattern with taps and checks their angles and the ending. A tap
 * starts a quarter turn that takes several frames, and the tile ignores touches until it is done.
 * The angles are compared with the required ones as turns finish, and a wrong state just leaves
 * the puzzle open, so a tile can be turned past its goal and brought round again.
 */
#include "kivo/libs/wendle/puzzles/pattern.h"

#include "tests/kivo/libs/wendle/puzzles/puzzle_kinds_fixture.h"

namespace {

using wendle::puzzles::Pattern;

class PatternPuzzle : public wendle_testing::PuzzleKindTest {
  protected:
    // The outer arrays are columns and the inner ones rows, so {90, 0} and {0, 270} ask for one
    // turn of tile 1 and three of tile 4, with tiles 2 and 3 left alone.
    Pattern* makeTwoByTwo() {
        return make<Pattern>(
            {{"type", "pattern"},
             {"columns", 2},
             {"rows", 2},
             {"grid", Json::array({Json::array({"+", "/"}), Json::array({"=", "x"})})},
             {"requiredSequence", Json::array({Json::array({90, 0}), Json::array({0, 270})})}});
    }
    // A touch on tile k, then the quarter turn to its end.
    void turn(int k) {
        const auto p = piece(k);
        tapAt(p.x, p.y);
        // Nine frames are 150 ms. Without this wait the next tap on the same tile would fall into
        // the running turn and be lost.
        testing_support::stepFrames(9);
    }
};

// Tiles go column by column: column 1 row 1 is tile 1, column 2 row 2 is tile 4.
TEST_F(PatternPuzzle, OneTurnHereAndThreeThereComplete) {
    auto* pattern = makeTwoByTwo();
    ASSERT_NE(pattern, nullptr);
    turn(1);
    EXPECT_EQ(pattern->turnOf(1), 90);
    turn(4);
    turn(4);
    // Tile 1 is right and tile 4 stands at 180, so one more quarter turn is needed.
    EXPECT_EQ(outcome(), "open");
    turn(4);
    EXPECT_EQ(pattern->turnOf(4), 270);
    EXPECT_EQ(outcome(), "completed");
    EXPECT_EQ(counter(), "2");
}

TEST_F(PatternPuzzle, FourTurnsComeBackToNought) {
    auto* pattern = makeTwoByTwo();
    ASSERT_NE(pattern, nullptr);
    for (int i = 0; i < 4; ++i) turn(2);
    EXPECT_EQ(pattern->turnOf(2), 0);
    // Both values must wrap: 4 * 90 is 360, which has to be stored and drawn as 0. Child 1 is tile
    // 2, as children count from 0.
    EXPECT_EQ(puzzle->pieces()->child(1)->rotation, 0);
}

TEST_F(PatternPuzzle, ASecondTouchWhileTurningIsIgnored) {
    auto* pattern = makeTwoByTwo();
    ASSERT_NE(pattern, nullptr);
    const auto p = piece(3);
    tapAt(p.x, p.y);
    testing_support::stepFrames(3);
    EXPECT_TRUE(pattern->isTurning(3));
    tapAt(p.x, p.y);
    // Long enough for the first turn to end and for a wrongly accepted second one to show in the
    // angle.
    testing_support::stepFrames(12);
    EXPECT_EQ(pattern->turnOf(3), 90);
}

TEST_F(PatternPuzzle, ACornerOutsideTheCircleTurnsNothing) {
    auto* pattern = makeTwoByTwo();
    ASSERT_NE(pattern, nullptr);
    const auto p = piece(1);
    // The point is about 13.4 from the centre (9.5 along each axis), in the corner of the square
    // tile but beyond the circle that takes touches.
    tapAt(p.x + 9.5, p.y + 9.5);
    testing_support::stepFrames(12);
    EXPECT_EQ(pattern->turnOf(1), 0);
    EXPECT_FALSE(pattern->isTurning(1));
}

}  // namespace
