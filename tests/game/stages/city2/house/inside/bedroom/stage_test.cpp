// The bedroom: the dot plate and the TV clue by their flags, and the motel on the map once the
// cabinet is open, announced once whichever room is built first.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// The bedroom is built from flags that other stages own, so each test sets those flags, enters the
// room and looks at what is shown or heard. The motel's unlocking is shared with the TV cupboard:
// whichever of the two is entered first announces it, and the other must then stay silent.
const char* const kBedroom = "city2-house-inside-bedroom";
const char* const kTrain = "city2-house-inside-bedroom-gears-open";

class HouseBedroom : public HouseRoom {};

TEST_F(HouseBedroom, APlainBedroomHidesThePlateAndTheClueAndLeavesTheMotelLocked) {
    enter(kBedroom);
    EXPECT_FALSE(shown("plate"));
    EXPECT_FALSE(shown("tvClue"));
    EXPECT_FALSE(kivo->locations->isLocationUnlocked("motel"));
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), "city2-house-inside");
}

TEST_F(HouseBedroom, ThePlateShowsOnceLaidOnTheDots) {
    // The flag belongs to the dots stage; the bedroom only reads it.
    setFlag("platePlaced", true, "city2-house-inside-bedroom-dots");
    enter(kBedroom);
    EXPECT_TRUE(shown("plate"));
}

TEST_F(HouseBedroom, TheOpenCabinetShowsTheClueAndAnnouncesTheMotelOnce) {
    setFlag("tvCabinetUnlocked", true, kTrain);
    sounds();
    enter(kBedroom);
    EXPECT_TRUE(shown("tvClue"));
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("motel"));
    EXPECT_EQ(count(sounds(), "locations-unlock"), 1);
    // The announcement leaves a popup open, which is closed before the player walks on.
    kivo->frontend->hidePopup();
    enter("city2-house-inside-bedroom-tvCupboard");
    enter(kBedroom);
    // The log was emptied by the earlier sounds() call, so zero covers both the cupboard and the
    // second visit to the bedroom.
    EXPECT_EQ(count(sounds(), "locations-unlock"), 0);
}

TEST_F(HouseBedroom, TheCupboardBuiltFirstAnnouncesAndTheBedroomStaysQuiet) {
    setFlag("tvCabinetUnlocked", true, kTrain);
    sounds();
    // The same check in the other order, so the announcement cannot depend on the bedroom having
    // been built.
    enter("city2-house-inside-bedroom-tvCupboard");
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("motel"));
    EXPECT_EQ(count(sounds(), "locations-unlock"), 1);
    kivo->frontend->hidePopup();
    enter(kBedroom);
    EXPECT_EQ(count(sounds(), "locations-unlock"), 0);
}

TEST_F(HouseBedroom, TheBedsideTableSpeaksOncePerSave) {
    enter("city2-house-inside-bedroom-bedsideTable");
    EXPECT_TRUE(isOn("introTextSeen", "city2-house-inside-bedroom-bedsideTable"));
    // The seen flag is set on entering, but the spoken line may start later, so both visits wait
    // the same 32 frames before counting.
    stepFrames(32);
    EXPECT_EQ(count(sounds(), "will-locations-will_mind"), 1);
    enter(kBedroom);
    enter("city2-house-inside-bedroom-bedsideTable");
    stepFrames(32);
    EXPECT_EQ(count(sounds(), "will-locations-will_mind"), 0);
}

}  // namespace
