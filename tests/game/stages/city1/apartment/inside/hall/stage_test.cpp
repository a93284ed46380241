// The flat's hall: the investigation room's door acts on the press, its key works on any prop,
// and the diary opens over the room.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Plays the hall through its props and checks the door, the key, the diary and the flags that
// entering the room sets. The door's state is the hall's doorUnlocked flag, which the tests set
// directly or earn by using the key. What a press or release does depends on that flag and on the
// item selected in the inventory, so both are prepared before the prop is touched.
const char* const kHall = "city1-apartment-inside-hall";
const char* const kRoom = "city1-apartment-inside-investigationRoom";

class Hall : public ApartmentRoom {
  protected:
    void TearDown() override {
        // Leave the room before the chain it may have started can change anything.
        kivo->theatre->changeStage(kHall);
        ApartmentRoom::TearDown();
    }
    static bool unlocked() { return flag(kHall, "doorUnlocked") == Json(true); }
    static void unlock() { kivo->flags->set(stageFlag(kHall, "doorUnlocked"), true); }
    // The item must be held and the inventory open before it can be selected, hence the order.
    // With no item it does nothing. A failed ASSERT here returns from this helper only, and the
    // calling test runs on.
    static void select(const std::optional<std::string>& item) {
        if (!item) return;
        kivo->inventory->pickupItem(*item, true);
        kivo->inventory->open(true);
        ASSERT_TRUE(kivo->inventory->selectItem(*item, true)) << *item;
    }
};

// A starting state for the door (selected item and lock) with what is expected after the press
// and, if the player is still in the hall, after the release.
struct DoorCase {
    const char* name;
    std::optional<std::string> selected;
    bool unlocked;
    bool entersOnPress;
    bool remarks;
    bool unlockedAfterRelease;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.name;
}

class HallDoor : public Hall, public ::testing::WithParamInterface<DoorCase> {};

// The press and the release are checked apart: an unlocked door with nothing selected leads into
// the room on the press alone. In the other cases the stage must not change on the release either,
// and only then is the lock flag compared.
TEST_P(HallDoor, ActsOnThePress) {
    const DoorCase& c = GetParam();
    if (c.unlocked) unlock();
    enter(kHall);
    select(c.selected);
    press("noEntry");
    stepFrames(1);
    EXPECT_EQ(stageName(), c.entersOnPress ? kRoom : kHall);
    EXPECT_EQ(remarked(), c.remarks);
    // The hall has been left, so its door is no longer there to release.
    if (c.entersOnPress) return;
    release("noEntry");
    stepFrames(1);
    EXPECT_EQ(stageName(), kHall);
    EXPECT_EQ(unlocked(), c.unlockedAfterRelease);
}

// A selected item keeps even an unlocked door from being entered, and the remark comes only when
// nothing is selected and the door is locked. The right key unlocks the door without entering, so
// going in takes another press.
INSTANTIATE_TEST_SUITE_P(
    SelectedItem, HallDoor,
    ::testing::Values(DoorCase{"WeirdKeyOnTheUnlockedDoor", "weirdKey", true, false, false, true},
                      DoorCase{"WeirdKeyOnTheLockedDoor", "weirdKey", false, false, false, false},
                      DoorCase{"NothingOnTheUnlockedDoor", std::nullopt, true, true, false, true},
                      DoorCase{"KeyOnTheLockedDoor", "investigationRoomKey", false, false, false, true},
                      DoorCase{"NothingOnTheLockedDoor", std::nullopt, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the name of the prop on which the key is used; it also serves as the test's
// name.
class HallKey : public Hall, public ::testing::WithParamInterface<std::string> {};

TEST_P(HallKey, OpensTheDoorFromAnyPropAndTheOpenDoorShowsHalfASecondLater) {
    enter(kHall);
    EXPECT_FALSE(shown("doorOpen"));
    useOn("investigationRoomKey", GetParam());
    EXPECT_TRUE(unlocked());
    EXPECT_FALSE(held("investigationRoomKey"));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-doorUnlock"));
    // The flag and the unlocking sound come at once, but the open door appears between 450 and 550
    // ms later, with its own sound.
    waitMs(450);
    EXPECT_FALSE(shown("doorOpen"));
    waitMs(100);
    EXPECT_TRUE(shown("doorOpen"));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-doorOpen"));
    // With the flag already set, a new build shows the open door without the delay.
    enter(kHall);
    EXPECT_TRUE(shown("doorOpen"));
}

INSTANTIATE_TEST_SUITE_P(Props, HallKey, ::testing::Values("noEntry", "book", "art", "bathroomDoor"),
                         [](const auto& info) { return info.param; });

TEST_F(Hall, EveryBuildSwitchesOffTheRadioAndStartsTheScreenSaverWithTheDiaryShut) {
    // Starts as false so that the true value found below can only come from entering the hall.
    kivo->flags->set(stageFlag("city1-apartment-inside-bedroom", "radioOff"), false);
    enter(kHall);
    EXPECT_EQ(flag("city1-apartment-inside-bedroom", "radioOff"), Json(true));
    EXPECT_EQ(flag("city1-apartment-inside-mainRoom-computer", "screensaverActive"), Json(true));
    EXPECT_FALSE(shown("diary"));
    // The diary starts shut without the sound that shutting it by hand makes.
    EXPECT_FALSE(kivo->audio->isPlaying("apartment-inside-bedroom-putDownBook"));
    EXPECT_EQ(kivo->theatre->getPreviousStageName(),
              std::optional<std::string>("city1-apartment-inside-mainRoom"));
}

TEST_F(Hall, TheBookTogglesTheDiaryAndTheDiaryShutsItself) {
    enter(kHall);
    press("book");
    // The pressed prop holds the stage's focus until it is released, and the diary is toggled by
    // then.
    EXPECT_EQ(current().getFocus(), prop("book"));
    release("book");
    EXPECT_EQ(current().getFocus(), nullptr);
    EXPECT_TRUE(shown("diary"));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-paper"));
    tap("diary");
    EXPECT_FALSE(shown("diary"));
    EXPECT_TRUE(kivo->audio->isPlaying("apartment-inside-bedroom-putDownBook"));
    tap("book");
    EXPECT_TRUE(shown("diary"));
    tap("book");
    EXPECT_FALSE(shown("diary"));
}

}  // namespace
