// The suitcase's button lock: one lit button an entry, the code back to zeros every visit, and the
// code of the dots that opens it.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// The lock keeps its code as an array of three numbers in the currentSequence flag, one per entry,
// and the nine button props show it by their alpha. A press writes its value into its entry and
// puts out the other buttons of that entry. The code is compared after each press, so there is no
// confirming step, and a match sets suitcaseUnlocked at once and changes the stage later.
const char* const kLock = "city2-house-inside-bedroom-suitcase-puzzle";

class SuitcaseLock : public HouseRoom {
  protected:
    // The button of that entry and value (its place in the definition: entry by entry).
    static std::size_t button(int entry, int section) {
        // Entries, sections and the result all count from 1: entry 2, section 1 gives (2 - 1) * 3
        // + 1 = 4, and entry 3, section 3 gives 9.
        return static_cast<std::size_t>((entry - 1) * 3 + section);
    }
    void pressButton(int entry, int section) {
        const std::size_t n = button(entry, section);
        // Checks the computed place against the prop's own index property, so a reordered
        // definition fails here instead of pressing a wrong button. ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(entryOf(n), entry);
        const auto [x, y] = offsetOf("button", n);
        pointer(x, y, "justPressed");
        pointer(x, y, "justReleased");
        stepFrames(2);
    }
    static int entryOf(std::size_t n) { return prop("button", n)->getProperty("index").get<int>(); }
    static Json code() { return flag("currentSequence", kLock); }
};

TEST_F(SuitcaseLock, EveryVisitStartsFromZerosWithNothingLit) {
    // A code left over from an earlier visit, set before entering so that the reset has something
    // to clear.
    setFlag("currentSequence", Json::array({2, 1, 1}), kLock);
    enter(kLock);
    EXPECT_EQ(code(), Json::array({0, 0, 0}));
    for (std::size_t n = 1; n <= 9; ++n) EXPECT_DOUBLE_EQ(propAlpha("button", n), 0.01) << n;
}

TEST_F(SuitcaseLock, ASecondButtonOfAnEntryTakesTheLight) {
    enter(kLock);
    sounds();
    pressButton(1, 3);
    EXPECT_EQ(code(), Json::array({3, 0, 0}));
    EXPECT_DOUBLE_EQ(propAlpha("button", button(1, 3)), 1.0);
    EXPECT_TRUE(has(sounds(), "house-gunLightDing"));
    // The same entry again: the code goes from 3, 0, 0 to 1, 0, 0, replacing the value instead of
    // adding to it.
    pressButton(1, 1);
    EXPECT_EQ(code(), Json::array({1, 0, 0}));
    EXPECT_DOUBLE_EQ(propAlpha("button", button(1, 1)), 1.0);
    EXPECT_DOUBLE_EQ(propAlpha("button", button(1, 3)), 0.01);
    EXPECT_FALSE(isOn("suitcaseUnlocked", kLock));
}

TEST_F(SuitcaseLock, TheRightCodeUnlocksAndOpensTheCase) {
    enter(kLock);
    pressButton(1, 2);
    pressButton(2, 1);
    // Drops the dings of the first two presses, so the one found below belongs to the press that
    // completes the code.
    sounds();
    pressButton(3, 3);
    EXPECT_TRUE(isOn("suitcaseUnlocked", kLock));
    const auto played = sounds();
    const auto unlock = std::find(played.begin(), played.end(), "house-suitcaseUnlock");
    const auto ding = std::find(played.begin(), played.end(), "house-gunLightDing");
    ASSERT_NE(unlock, played.end());
    ASSERT_NE(ding, played.end());
    // Iterators into the same list, so this compares the order of playing: the unlocking sound
    // comes before the button's own ding.
    EXPECT_LT(unlock, ding);
    EXPECT_EQ(current(), kLock);
    stepFrames(32);
    EXPECT_EQ(current(), "city2-house-inside-bedroom-suitcase-open");
}

TEST_F(SuitcaseLock, AWrongCodeHasNoPenalty) {
    enter(kLock);
    pressButton(1, 1);
    pressButton(2, 2);
    pressButton(3, 3);
    stepFrames(32);
    EXPECT_EQ(current(), kLock);
    // The wrong code stays as entered, even after the wait.
    EXPECT_EQ(code(), Json::array({1, 2, 3}));
    // Only the differing entries need correcting: 1, 2, 3 becomes 2, 2, 3 and then 2, 1, 3, which
    // opens the lock without the third button being pressed again.
    pressButton(1, 2);
    pressButton(2, 1);
    EXPECT_TRUE(isOn("suitcaseUnlocked", kLock));
}

}  // namespace
