// The reception entrance: the key pushed out of the lock onto the newspaper, and the door it
// opens.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Follows the key from the far side of the lock to the open door, across three views that act on
// one another's flags. The newspaper laid in the view under the door decides whether the pencil
// may push the key in the lock view, and the pushed key then lies under the door to be taken. The
// key opens the door from either the entrance or the lock view, and both ways end with a delayed
// reveal at the entrance.
const char* const kEntrance = "city2-motel-receptionEntrance";
const char* const kLock = "city2-motel-receptionEntrance-lock";
const char* const kUnderDoor = "city2-motel-receptionEntrance-underDoor";

class KeyUnderTheDoor : public MotelRoom {};

// Without the newspaper in place the push is refused with nothing changed: pencil, key and flag
// stay as they were, so the player can still do it in the right order.
TEST_F(KeyUnderTheDoor, ThePencilFirstIsRefusedAndKept) {
    give("pencil");
    enter(kLock);
    use("pencil", "lockFace");
    EXPECT_TRUE(said("|If I push it out now I won't be able to get it from under the door.|"));
    EXPECT_TRUE(held("pencil"));
    EXPECT_TRUE(shown("key"));
    EXPECT_FALSE(isOn("keyPushed", kLock));
}

TEST_F(KeyUnderTheDoor, NewspaperPencilAndPressPlayTheTrickInOrder) {
    give("newspaper");
    give("pencil");
    enter(kUnderDoor);
    EXPECT_FALSE(shown("key"));
    EXPECT_FALSE(shown("newspaper"));
    use("newspaper", "gap");
    // This flag, stored under the door's view, is what lets the pencil work in the lock view
    // further down.
    EXPECT_TRUE(isOn("newspaperPlaced", kUnderDoor));
    EXPECT_TRUE(shown("newspaper"));
    EXPECT_FALSE(held("newspaper"));

    enter(kLock);
    use("pencil", "lockFace");
    EXPECT_TRUE(isOn("keyPushed", kLock));
    EXPECT_FALSE(shown("key"));
    EXPECT_FALSE(held("pencil"));
    // The drop is heard a moment after the push, so the sound is looked for only after a short
    // wait.
    waitMs(150);
    EXPECT_TRUE(playing("motel-keyDrop"));

    enter(kUnderDoor);
    EXPECT_TRUE(shown("key"));
    EXPECT_TRUE(shown("newspaper"));
    press("key");
    // Taken at the press, before any release.
    EXPECT_TRUE(held("receptionKey"));
    // Taking the key brings the newspaper back to the inventory as well.
    EXPECT_TRUE(held("newspaper"));
    release("key");
    // The items are already held at this point; the props are checked only after two more frames.
    stepFrames(2);
    EXPECT_FALSE(shown("key"));
    EXPECT_FALSE(shown("newspaper"));

    // The newspaper can go under the door again; it stays there only until the view is left.
    use("newspaper", "gap");
    EXPECT_TRUE(shown("newspaper"));
    enter(kUnderDoor);
    EXPECT_FALSE(shown("newspaper"));
    EXPECT_FALSE(shown("key"));
}

TEST_F(KeyUnderTheDoor, TheKeyOnTheDoorOpensItInPlace) {
    give("receptionKey");
    enter(kEntrance);
    EXPECT_FALSE(shown("doorOpen"));
    use("receptionKey", "keyhole");
    EXPECT_TRUE(isOn("doorUnlocked", kEntrance));
    // The door was opened in the view that plays the reveal, so no flag is left pending for a
    // later visit.
    EXPECT_FALSE(isOn("doorJustUnlocked", kEntrance));
    EXPECT_FALSE(held("receptionKey"));
    EXPECT_FALSE(shown("doorOpen"));
    waitMs(550);
    EXPECT_TRUE(shown("doorOpen"));
    EXPECT_FALSE(shown("mat"));
    EXPECT_FALSE(shown("keyhole"));
    // The door prop stays and changes its verb, so the next tap on it walks into reception.
    EXPECT_EQ(prop("door")->getVerb(), Json("walkThrough"));
    EXPECT_TRUE(playing("generic-doorUnlock"));
    EXPECT_EQ(current(), kEntrance);
    tap("door");
    EXPECT_EQ(current(), "city2-motel-reception");
}

// The lock view cannot show the door, so it leaves doorJustUnlocked behind as a message to the
// entrance.
TEST_F(KeyUnderTheDoor, TheKeyInTheLockViewReturnsToTheEntranceForTheReveal) {
    give("receptionKey");
    enter(kLock);
    use("receptionKey", "lockFace");
    EXPECT_TRUE(isOn("doorUnlocked", kEntrance));
    EXPECT_TRUE(isOn("doorJustUnlocked", kEntrance));
    // The first wait covers the return to the entrance, which clears the flag on arrival, and the
    // second covers the reveal. Clearing it lets the delayed opening play only once.
    waitMs(550);
    EXPECT_EQ(current(), kEntrance);
    EXPECT_FALSE(isOn("doorJustUnlocked", kEntrance));
    EXPECT_FALSE(shown("doorOpen"));
    waitMs(550);
    EXPECT_TRUE(shown("doorOpen"));
    // Later builds show the open door at once.
    enter(kEntrance);
    EXPECT_FALSE(shown("mat"));
    EXPECT_EQ(prop("door")->getVerb(), Json("walkThrough"));
}

TEST_F(KeyUnderTheDoor, TheLockedDoorSaysSoUnlessTheKeyIsInHand) {
    enter(kEntrance);
    tap("door");
    EXPECT_TRUE(said("|It's locked.|"));
    EXPECT_EQ(current(), kEntrance);
    kivo->messages->hide();
    give("receptionKey");
    // The keyhole takes the key; the mat does not, and the key is neither used up nor lost.
    use("receptionKey", "mat");
    EXPECT_TRUE(held("receptionKey"));
    EXPECT_FALSE(isOn("doorUnlocked", kEntrance));
}

TEST_F(KeyUnderTheDoor, TheArrowsBlink) {
    enter(kEntrance);
    // The starting phase is recorded, not assumed. After 520 ms the arrows have changed once and
    // after 1020 ms twice, which brings them back to the first state.
    const bool first = shown("screenArrows");
    waitMs(520);
    EXPECT_NE(shown("screenArrows"), first);
    waitMs(500);
    EXPECT_EQ(shown("screenArrows"), first);
}

}  // namespace
