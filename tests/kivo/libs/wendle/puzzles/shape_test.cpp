/*
 * Flips the tiles of a shape puzzle between 0 and 90 degrees and checks when it completes or
 * fails. Touches and moves only mark tiles, while the release flips the one beneath it and then
 * compares the whole state. A match completes the puzzle at once, and a mismatch starts a
 * three-second countdown to failure that the next touch cancels.
 */
#include "kivo/libs/wendle/puzzles/shape.h"

#include "tests/kivo/libs/wendle/puzzles/puzzle_kinds_fixture.h"

namespace {

using wendle::puzzles::Shape;

class ShapePuzzle : public wendle_testing::PuzzleKindTest {
  protected:
    // Two tiles side by side, both flat, the second wanted upright.
    Shape* makePair() {
        auto* shape =
            make<Shape>({{"type", "shape"}, {"rows", 1}, {"columns", 2}, {"requiredSequence", {0, 90}}});
        // Gives the tests a known start, one flip of tile 2 away from {0, 90}. The null check
        // leaves a failed make() to be reported by the test's own assertion.
        if (shape) shape->setOrientationsForTesting({0, 0});
        return shape;
    }
    static constexpr int kFailFrames = 180;  // 3000 ms
};

TEST_F(ShapePuzzle, AReleaseOverTheRightTileCompletes) {
    auto* shape = makePair();
    ASSERT_NE(shape, nullptr);
    const auto p = piece(2);
    tapAt(p.x, p.y);
    EXPECT_EQ(shape->orientationOf(2), 90);
    EXPECT_EQ(outcome(), "completed");
    EXPECT_EQ(counter(), "2");
}

TEST_F(ShapePuzzle, ADragFlipsOnlyTheTileUnderTheRelease) {
    auto* shape = makePair();
    ASSERT_NE(shape, nullptr);
    const auto a = piece(1), b = piece(2);
    touch("began", a.x, a.y);
    // Both tiles are now marked, but neither has turned: the flip waits for the release and goes
    // to tile 2 alone.
    touch("moved", b.x, b.y);
    EXPECT_TRUE(shape->isSelected(1));
    EXPECT_TRUE(shape->isSelected(2));
    touch("ended", b.x, b.y);
    EXPECT_EQ(shape->orientationOf(1), 0);
    EXPECT_EQ(shape->orientationOf(2), 90);
    // The tile passed over keeps its mark until it is flipped.
    EXPECT_TRUE(shape->isSelected(1));
    EXPECT_FALSE(shape->isSelected(2));
}

TEST_F(ShapePuzzle, AWrongStateFailsAfterThreeSecondsUnlessTouched) {
    auto* shape = makePair();
    ASSERT_NE(shape, nullptr);
    const auto a = piece(1);
    tapAt(a.x, a.y);
    EXPECT_EQ(shape->orientationOf(1), 90);
    testing_support::stepFrames(kFailFrames - 10);
    EXPECT_EQ(outcome(), "open");
    // A touch cancels the pending failure; its release starts a new one.
    touch("began", a.x, a.y);
    // Together with the 170 frames before, this makes 200, past the 180 at which the first
    // countdown would have failed the puzzle. Staying open shows that the touch cancelled it.
    testing_support::stepFrames(30);
    EXPECT_EQ(outcome(), "open");
    touch("ended", a.x, a.y);
    EXPECT_EQ(shape->orientationOf(1), 0);
    // The second release put the tiles back to {0, 0}, which is still wrong, so a full countdown
    // runs again from there: open after 170 frames, failed by 182.
    testing_support::stepFrames(kFailFrames - 10);
    EXPECT_EQ(outcome(), "open");
    testing_support::stepFrames(12);
    EXPECT_EQ(outcome(), "failed");
    EXPECT_EQ(counter(), "<missing>");
}

TEST_F(ShapePuzzle, AStartThatAlreadyMatchesWaitsForARelease) {
    auto* shape = makePair();
    ASSERT_NE(shape, nullptr);
    // The state is right from the start, but it is compared only on a release. The first tap turns
    // it into {90, 90}, and the second brings back {0, 90} and completes.
    shape->setOrientationsForTesting({0, 90});
    EXPECT_EQ(outcome(), "open");
    const auto a = piece(1);
    tapAt(a.x, a.y);
    EXPECT_EQ(outcome(), "open");
    tapAt(a.x, a.y);
    EXPECT_EQ(outcome(), "completed");
}

}  // namespace
