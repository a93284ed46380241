// The marble tray: marbles dragged between slots, swapped when a slot is taken.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Drags marbles about the tray and reads the outcome in two places: the stored "ballNInSlot" flags
// and the spot where each marble is drawn. move() carries a marble from its present centre to a
// slot's centre, then inSlot() and onSlot() check the flag and the picture. Tests that need
// another layout write the flags before enter(), because the tray is laid out from them on entry.
const char* const kTray = "city2-house-inside-coffeeTable-crossPuzzle";

class MarbleTray : public HouseRoom {
  public:
    Json inSlot(int ball) const { return flag(kTray, "ball" + std::to_string(ball) + "InSlot"); }
    void move(int ball, int slot) {
        // The start point is read before the drag begins, so a marble that has already been moved
        // is picked up where it lies now.
        const Json from = centreOf(*member("ball", Json{{"index", ball}}));
        drag(from, centreOf(*member("slot", Json{{"index", slot}})));
    }
    bool onSlot(int ball, int slot) const {
        const auto b = member("ball", Json{{"index", ball}})->getVisual();
        const auto s = member("slot", Json{{"index", slot}})->getVisual();
        // The comparison is exact, so a marble has to rest on the slot's own coordinates and not
        // merely near them.
        return b->x == s->x && b->y == s->y;
    }
};

TEST_F(MarbleTray, WithNoFlagsEachMarbleSitsInItsOwnSlot) {
    enter(kTray);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(inSlot(i), Json(i));
        EXPECT_TRUE(onSlot(i, i));
    }
}

TEST_F(MarbleTray, DroppingOnAnotherMarbleSwapsThem) {
    enter(kTray);
    move(1, 3);
    EXPECT_EQ(inSlot(1), Json(3));
    EXPECT_EQ(inSlot(3), Json(1));
    EXPECT_TRUE(onSlot(1, 3));
    EXPECT_TRUE(onSlot(3, 1));
    EXPECT_TRUE(playingAny("house-marble", 4));
    // Leaving and coming back lays the tray out again, which shows that the swap was stored and
    // not just drawn.
    enter("city2-house-inside");
    enter(kTray);
    EXPECT_TRUE(onSlot(1, 3));
    EXPECT_TRUE(onSlot(3, 1));
}

TEST_F(MarbleTray, DroppingOnItsOwnSlotOrOutsideChangesNothing) {
    enter(kTray);
    move(2, 2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(inSlot(i), Json(i));
    const Json from = centreOf(*member("ball", Json{{"index", 2}}));
    drag(from, at(250, -100));
    EXPECT_EQ(inSlot(2), Json(2));
    EXPECT_TRUE(onSlot(2, 2));
    EXPECT_EQ(currentName(), kTray);
}

TEST_F(MarbleTray, AnEmptySlotCountsAsEmpty) {
    // The green marble is stored off the tray: with the other three right, slot 4 is empty.
    set(kTray, "ball1InSlot", 2);
    set(kTray, "ball2InSlot", 1);
    set(kTray, "ball3InSlot", 9);
    set(kTray, "ball4InSlot", 4);
    enter(kTray);
    move(4, 3);
    EXPECT_EQ(inSlot(4), Json(3));
    EXPECT_EQ(currentName(), kTray);
    // The marbles now stand in slots 2, 1, 9 and 3, while the solution is 2, 1, 4, 3, so the
    // missing third marble keeps the tray locked.
    EXPECT_TRUE(flag(kTray, "boxUnlocked").is_null());
}

TEST_F(MarbleTray, TheRightColoursUnlockTheTrayAtOnce) {
    // blue, red, yellow, green: marbles 2, 1, 4, 3.
    enter(kTray);
    // Each drag swaps a pair, so two are enough: slots 1, 2, 3, 4 for marbles 1 to 4 become 2, 1,
    // 3, 4 and then 2, 1, 4, 3.
    move(1, 2);
    move(3, 4);
    EXPECT_EQ(flag(kTray, "boxUnlocked"), Json(true));
    stepFrames(1);
    EXPECT_EQ(currentName(), "city2-house-inside-coffeeTable-solved");
    EXPECT_TRUE(playing("house-puzzleUnlock"));
    EXPECT_FALSE(playing("house-clink1"));
    EXPECT_TRUE(shown("ring"));
}

TEST_F(MarbleTray, TouchingASlotExplainsIt) {
    set(kTray, "ball1InSlot", 2);
    set(kTray, "ball2InSlot", 2);
    // With marbles 1 and 2 both stored in slot 2, slot 1 lies bare and the tap reaches the slot
    // itself.
    enter(kTray);
    tap("slot", 1);
    EXPECT_TRUE(said("Looks like I can position marbles in these slots."));
}

}  // namespace
