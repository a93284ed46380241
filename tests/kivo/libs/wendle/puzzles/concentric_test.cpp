/*
 * Feeds touches at set distances from the centre to a puzzle of concentric rings and checks the
 * order in which the rings were met. Rings are numbered from the inside out, and a ring already
 * met is not added again. The order is judged once as many rings have been met as the required
 * sequence holds, so a wrong first ring does not fail by itself. The puzzle then ends as completed
 * or failed and takes no more touches.
 */
#include "kivo/libs/wendle/puzzles/concentric.h"

#include <ostream>

#include "tests/kivo/libs/wendle/puzzles/puzzle_kinds_fixture.h"

namespace {

using wendle::puzzles::Concentric;
using wendle_testing::Touch;

struct RingCase {
    const char* name;
    const char* shape;
    std::vector<int> required;
    // Distances right of the centre; a negative one is a move of the same touch.
    std::vector<double> touches;
    const char* outcome;
    std::vector<int> sequence;
};

void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.name;
}

class ConcentricTouches : public wendle_testing::PuzzleKindTest,
                          public ::testing::WithParamInterface<RingCase> {};

TEST_P(ConcentricTouches, EachSequenceEndsAsItShould) {
    const RingCase& c = GetParam();
    auto* rings = make<Concentric>(
        {{"type", "concentric"}, {"shape", c.shape}, {"rings", 3}, {"requiredSequence", c.required}});
    ASSERT_NE(rings, nullptr);
    bool held = false;
    for (double d : c.touches) {
        if (d < 0) {
            // The sign is only a marker: -30 becomes cx() + 30. A move needs a touch already
            // begun, so a list has to start with a distance of zero or more.
            touch("moved", cx() - d, cy());
            continue;
        }
        // The previous touch is lifted before the next begins, so that separate distances are
        // separate taps and not one drag.
        if (held) touch("ended", cx() + d, cy());
        touch("began", cx() + d, cy());
        held = true;
    }
    if (held) touch("ended", cx(), cy());
    EXPECT_EQ(outcome(), c.outcome);
    EXPECT_EQ(rings->sequence(), c.sequence);
    // Completing puzzle 1 stores "2". A failed or open puzzle writes no file at all.
    EXPECT_EQ(counter(), std::string(c.outcome) == "completed" ? "2" : "<missing>");
}

// In the circles 0, 30 and 50 meet rings 1, 2 and 3, so {0, 50} gives {1, 3}: wrong already, but
// open because one ring is still to come. In {0, 0, 5} all three touches fall within ring 1, which
// counts once.
INSTANTIATE_TEST_SUITE_P(
    Rings, ConcentricTouches,
    ::testing::Values(
        RingCase{"outerCentreMiddle", "circle", {3, 1, 2}, {50, 0, 30}, "completed", {3, 1, 2}},
        RingCase{"centreFirstFailsOnlyWhenFull", "circle", {3, 1, 2}, {0, 50, 30}, "failed", {1, 3, 2}},
        RingCase{"twoOfThreeStaysOpen", "circle", {3, 1, 2}, {0, 50}, "open", {1, 3}},
        RingCase{"insideAHiddenRingAddsNothing", "circle", {3, 1, 2}, {0, 0, 5}, "open", {1}},
        RingCase{"dragOutwardMeetsInsideOut", "circle", {1, 2, 3}, {0, -30, -50}, "completed", {1, 2, 3}},
        RingCase{"squares", "rectangle", {2, 1, 3}, {20, 0, 40}, "completed", {2, 1, 3}}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

class ConcentricPuzzle : public wendle_testing::PuzzleKindTest {};

TEST_F(ConcentricPuzzle, ATouchOutsideEveryRingIsNotTaken) {
    ASSERT_NE(make<Concentric>(
                  {{"type", "concentric"}, {"shape", "circle"}, {"rings", 2}, {"requiredSequence", {1}}}),
              nullptr);
    // A false result tells the caller that the puzzle did not use the touch, and nothing is added
    // to the sequence.
    EXPECT_FALSE(touch("began", cx() + 100, cy()));
    EXPECT_EQ(outcome(), "open");
}

TEST_F(ConcentricPuzzle, ItEndsOnlyOnce) {
    ASSERT_NE(make<Concentric>(
                  {{"type", "concentric"}, {"shape", "circle"}, {"rings", 2}, {"requiredSequence", {1}}}),
              nullptr);
    // One ring is enough although there are two, because the required sequence has a length of 1.
    tapAt(cx(), cy());
    ASSERT_EQ(outcome(), "completed");
    // A late failure must not overturn a completed puzzle. The 40 frames that follow are about 667
    // ms, longer than the 500 ms fade, so the group has to be hidden by then.
    puzzle->onFail();
    EXPECT_EQ(outcome(), "completed");
    EXPECT_FALSE(touch("began", cx() + 30, cy()));
    testing_support::stepFrames(40);
    EXPECT_FALSE(puzzle->group()->isVisible);
}

}  // namespace
