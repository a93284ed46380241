// The foyer: the parcel box leads to its keypad or its inside, the stairs wait for the parcel.

#include <gtest/gtest.h>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Checks which ways out of the foyer are open and what it shows from other stages' flags. The
// stairs depend on the parcel, the parcel box on its keypad and the notepad on the rubbing. After
// changing such a condition each test enters the foyer again before looking at the result.
const char* const kFoyer = "city1-apartment-foyer";

class Foyer : public ApartmentRoom {};

TEST_F(Foyer, TheStairsOnlyRemarkUntilTheParcelWasReadThenBothLeadOn) {
    enter(kFoyer);
    tap("steps");
    EXPECT_EQ(stageName(), kFoyer);
    EXPECT_TRUE(remarked());
    tap("basementSteps");
    EXPECT_EQ(stageName(), kFoyer);
    // Entering the parcel's stage is all it takes to count as read; nothing is tapped there.
    enter("city1-apartment-foyer-parcelBox-open-parcel");
    enter(kFoyer);
    tap("steps");
    EXPECT_EQ(stageName(), "city1-apartment-floor1");
    enter(kFoyer);
    tap("basementSteps");
    EXPECT_EQ(stageName(), "city1-apartment-basement");
}

TEST_F(Foyer, TheParcelBoxLeadsToTheKeypadUntilItIsUnlocked) {
    enter(kFoyer);
    tap("parcelbox");
    EXPECT_EQ(stageName(), "city1-apartment-foyer-parcelBox-keypad");
    // The keypad's flag is set directly, so this covers the foyer's choice of stage without typing
    // the code.
    kivo->flags->set(stageFlag("city1-apartment-foyer-parcelBox-keypad", "parcelboxUnlocked"), true);
    enter(kFoyer);
    tap("parcelbox");
    EXPECT_EQ(stageName(), "city1-apartment-foyer-parcelBox-open");
}

TEST_F(Foyer, TheNotepadShowsTheRubbingOnlyOnceItWasMade) {
    enter(kFoyer);
    EXPECT_FALSE(shown("notepadEtched"));
    kivo->flags->set(stageFlag("city1-apartment-foyer-notepad", "notepadClueRevealed"), true);
    enter(kFoyer);
    EXPECT_TRUE(shown("notepadEtched"));
}

TEST_F(Foyer, TheStairLightFlickers) {
    enter(kFoyer);
    // Each of the 120 frames marks one of the two, so the test asks only that the light was seen
    // both on and off, not for a rhythm.
    bool on = false, off = false;
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        (shown("stairLight") ? on : off) = true;
    }
    EXPECT_TRUE(on);
    EXPECT_TRUE(off);
}

}  // namespace
