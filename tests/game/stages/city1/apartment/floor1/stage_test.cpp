// The first-floor landing and the flat's front door: the key works on the door only.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Plays the landing and the close-up of the flat's door with the apartment key. On the landing
// only the door accepts the key, while in the close-up another prop such as the background does
// too. Both ways store the same unlocked flag at once and show the result about half a second
// later, so the tests check the flag first and the picture after waiting.
const char* const kFloor1 = "city1-apartment-floor1";
const char* const kDoor = "city1-apartment-floor1-door";

class Floor1 : public ApartmentRoom {
  protected:
    // The flag belongs to the close-up stage even when the key is used on the landing. An unset
    // flag compares unequal to true and so reads as locked.
    static bool unlocked() { return flag(kDoor, "doorUnlocked") == Json(true); }
};

class Floor1KeyElsewhere : public Floor1, public ::testing::WithParamInterface<std::string> {};

TEST_P(Floor1KeyElsewhere, TheKeyOnAnythingButTheDoorIsNotUsed) {
    enter(kFloor1);
    useOn("apartmentKey", GetParam());
    EXPECT_TRUE(held("apartmentKey"));
    EXPECT_FALSE(unlocked());
}

INSTANTIATE_TEST_SUITE_P(Props, Floor1KeyElsewhere, ::testing::Values("stairs", "liftDoors", "liftButton"),
                         [](const auto& info) { return info.param; });

TEST_F(Floor1, TheKeyOnTheDoorUnlocksItAndHalfASecondLaterTheLandingShowsItOpen) {
    enter(kFloor1);
    EXPECT_FALSE(shown("doorOpen"));
    EXPECT_EQ(flag("city1-apartment-inside-mainRoom-computer", "screensaverActive"), Json(true));
    EXPECT_EQ(flag("city1-apartment-inside-bedroom", "radioOff"), Json(true));
    useOn("apartmentKey", "doorC");
    EXPECT_TRUE(unlocked());
    EXPECT_FALSE(held("apartmentKey"));
    // The two waits bracket the delay: still closed at 450 ms, open by 550 ms.
    waitMs(450);
    EXPECT_FALSE(shown("doorOpen"));
    waitMs(100);
    EXPECT_TRUE(shown("doorOpen"));
    EXPECT_EQ(stageName(), kFloor1);
    // Entering again shows that the open door comes from what was stored, not just from the timer
    // that ran before.
    enter(kFloor1);
    EXPECT_TRUE(shown("doorOpen"));
}

TEST_F(Floor1, TheLockedDoorLeadsToItsCloseUpWhereItStaysLocked) {
    enter(kFloor1);
    tap("doorC");
    EXPECT_EQ(stageName(), kDoor);
    tap("door");
    EXPECT_EQ(stageName(), kDoor);
    EXPECT_TRUE(remarked());
}

TEST_F(Floor1, InTheCloseUpTheKeyWorksOnAnyPropAndTheOpenedDoorFollows) {
    enter(kDoor);
    useOn("apartmentKey", "background");
    EXPECT_TRUE(unlocked());
    EXPECT_FALSE(held("apartmentKey"));
    waitMs(450);
    EXPECT_EQ(stageName(), kDoor);
    waitMs(100);
    EXPECT_EQ(stageName(), "city1-apartment-floor1-door-open");
}

}  // namespace
