/*
 * Drives a keypad puzzle along scripted finger paths and checks which buttons were lit and how the
 * puzzle ended. The two actions are judged at different moments: a swipe when the finger lifts,
 * whatever its length, and taps once as many buttons are lit as the sequence requires. A check
 * clears the lit buttons, so sequence() is empty after an ending and holds the buttons so far
 * while the puzzle is open. Buttons are numbered along each row, starting from 1.
 */
#include "kivo/libs/wendle/puzzles/keypad.h"

#include <ostream>

#include "tests/kivo/libs/wendle/puzzles/puzzle_kinds_fixture.h"

namespace {

using wendle::puzzles::Keypad;

struct KeypadCase {
    const char* name;
    const char* action;
    std::vector<int> required;
    // Buttons in touch order; 0 lifts the finger, a negative number starts a move to that button.
    std::vector<int> path;
    // One of the strings outcome() returns: "completed", "failed" or "open".
    const char* outcome;
    std::vector<int> sequence;  // lit since the last check
};

void PrintTo(const KeypadCase& c, std::ostream* os) {
    *os << c.name;
}

class KeypadTouches : public wendle_testing::PuzzleKindTest,
                      public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadTouches, EachSequenceEndsAsItShould) {
    const KeypadCase& c = GetParam();
    auto* keypad = make<Keypad>({{"type", "keypad"},
                                 {"action", c.action},
                                 {"rows", 3},
                                 {"columns", 3},
                                 {"requiredSequence", c.required}});
    ASSERT_NE(keypad, nullptr);
    // A lift has no button of its own in the path, so it happens where the finger last was. A path
    // therefore must not start with 0.
    engine::display::Point last{};
    for (int step : c.path) {
        if (step == 0) {
            touch("ended", last.x, last.y);
        } else if (step < 0) {
            last = piece(-step);
            touch("moved", last.x, last.y);
        } else {
            last = piece(step);
            touch("began", last.x, last.y);
        }
    }
    EXPECT_EQ(outcome(), c.outcome);
    EXPECT_EQ(keypad->sequence(), c.sequence);
    EXPECT_EQ(counter(), std::string(c.outcome) == "completed" ? "2" : "<missing>");
}

// Lifting after {1, 2, 3} of five fails a swipe, while two lit buttons of three leave a tap puzzle
// open. Touching 5 twice lights it once, so that sequence stays {5}. A drag from 1 to 2 lights
// both even under "tap".
INSTANTIATE_TEST_SUITE_P(
    Keypads, KeypadTouches,
    ::testing::Values(
        KeypadCase{"swipeAlongTopAndDown", "swipe", {1, 2, 3, 6, 9}, {1, -2, -3, -6, -9, 0}, "completed", {}},
        KeypadCase{"swipeLiftedEarly", "swipe", {1, 2, 3, 6, 9}, {1, -2, -3, 0}, "failed", {}},
        KeypadCase{"swipeOfOneButton", "swipe", {1, 2}, {5, 0}, "failed", {}},
        KeypadCase{"swipeOfTheOneRequired", "swipe", {5}, {5, 0}, "completed", {}},
        KeypadCase{"tapsInOrder", "tap", {5, 1, 9}, {5, 0, 1, 0, 9, 0}, "completed", {}},
        KeypadCase{"tapsWrong", "tap", {5, 1, 9}, {5, 0, 9, 0, 1, 0}, "failed", {}},
        KeypadCase{"tapTwiceAddsOnce", "tap", {5, 1, 9}, {5, 0, 5, 0}, "open", {5}},
        KeypadCase{"tapDragLightsBoth", "tap", {5, 1, 9}, {1, -2, 0}, "open", {1, 2}}),
    [](const ::testing::TestParamInfo<KeypadCase>& info) { return std::string(info.param.name); });

class KeypadPuzzle : public wendle_testing::PuzzleKindTest {};

TEST_F(KeypadPuzzle, ALitButtonShowsItsFillAndAGapTakesNoTouch) {
    auto* keypad = make<Keypad>(
        {{"type", "keypad"}, {"action", "swipe"}, {"rows", 2}, {"columns", 2}, {"requiredSequence", {1, 2}}});
    ASSERT_NE(keypad, nullptr);
    const auto a = piece(1), b = piece(2);
    // Halfway between the two centres lies the gap that separates the buttons, so this touch hits
    // neither. It must leave no trace, or the next touch would not be the first of the swipe.
    EXPECT_FALSE(touch("began", (a.x + b.x) / 2, a.y));
    EXPECT_TRUE(touch("began", a.x, a.y));
    EXPECT_TRUE(keypad->isSelected(1));
    EXPECT_FALSE(keypad->isSelected(2));
    touch("ended", a.x, a.y);
    EXPECT_EQ(outcome(), "failed");
    // The lift judged {1} against {1, 2} and failed, and the same check put the button out again.
    EXPECT_FALSE(keypad->isSelected(1));
}

}  // namespace
