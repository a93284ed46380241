// The beer pumps: a pull counts when its half second ends, and the last four counted pulls are
// compared with the required order.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/inside/hatch_room.h"

namespace {

// Plays the beer pumps on their real stage and reads the outcome from the stage's hatchUnlocked
// flag. A pull is a press and release within one frame followed by one more frame, so pulls in a
// row overlap in their half seconds. The cases vary the waits between pulls, which decide whether
// a repeat counts. The order that solves it is 3, 1, 4, 2.
const char* const kPumps = "city1-bar-inside-bar-pumps";

class BeerPumps : public bar_hatches::HatchRoom {
  protected:
    static void pull(int n) {
        quickTap(prop("pump", static_cast<std::size_t>(n)));
        testing_support::stepFrames(1);
    }
    static bool solved() { return flag(kPumps, "hatchUnlocked") == Json(true); }
};

TEST_F(BeerPumps, APullCountsWhenItsHalfSecondEndsAndTheHandleStaysDownTillThen) {
    enter(kPumps);
    pull(3);
    pull(1);
    pull(4);
    pull(2);
    EXPECT_EQ(prop("pump", 2).getVisual()->alpha, 1);
    // 24 frames bring the oldest pull to 28, short of the 30 in half a second; 9 more bring the
    // newest to 34.
    waitMs(400);
    EXPECT_FALSE(solved());
    waitMs(150);
    EXPECT_TRUE(solved());
    EXPECT_EQ(prop("pump", 2).getVisual()->alpha, 0.01);
}

TEST_F(BeerPumps, TheSamePumpPulledTwiceWithinHalfASecondCountsOnce) {
    enter(kPumps);
    pull(3);
    pull(1);
    pull(1);
    pull(4);
    pull(2);
    waitMs(600);
    EXPECT_TRUE(solved());
}

TEST_F(BeerPumps, APumpPulledAgainAfterItsHalfSecondCountsTwice) {
    enter(kPumps);
    pull(3);
    pull(1);
    waitMs(600);
    // Pump 1 has already counted once, so the last four become 1, 1, 4, 2.
    pull(1);
    pull(4);
    pull(2);
    waitMs(600);
    EXPECT_FALSE(solved());
}

TEST_F(BeerPumps, TheRightOrderAfterAnyWrongPullsSolves) {
    enter(kPumps);
    ASSERT_TRUE(
        play("tap prop pump[index=2]\ntap prop pump[index=2]\nwait 40\ntap prop pump[index=4]\n"
             "wait 40\ntap prop pump[index=3]\nwait 40\ntap prop pump[index=1]\nwait 40\n"
             "tap prop pump[index=4]\nwait 40\n"));
    // The last four counted are 4, 3, 1, 4; one more pull of pump 2 makes them 3, 1, 4, 2.
    EXPECT_FALSE(solved());
    ASSERT_TRUE(play("tap prop pump[index=2]\nwait 40\n"));
    EXPECT_TRUE(solved());
}

TEST_F(BeerPumps, LeavingWithinHalfASecondLosesThatPull) {
    enter(kPumps);
    pull(3);
    pull(1);
    pull(4);
    waitMs(600);
    pull(2);
    enter("city1-bridge-room");
    waitMs(600);
    enter(kPumps);
    // Had 3, 1 and 4 survived the absence, this pull would solve it.
    pull(2);
    waitMs(600);
    EXPECT_FALSE(solved()) << "the pulls before leaving are gone too";
}

}  // namespace
