// The hatch over the gear train: screwed shut until the screwdriver opens it.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// The tests use the screwdriver on the hatch and follow the saved hatchOpen flag, which decides
// whether a tap gives a refusal or leads on to the gear train. The screwdriver's effect is split
// in time: flag and first sound at once, the stage change after a delay.
const char* const kHatch = "city2-house-inside-bedroom-gears";
const char* const kTrain = "city2-house-inside-bedroom-gears-open";

class Hatch : public HouseRoom {};

TEST_F(Hatch, ScrewedShutUntilTheScrewdriverOpensItOntoTheTrain) {
    enter(kHatch);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), "city2-house-inside-bedroom-tvCupboard");
    tap("hatch");
    EXPECT_TRUE(said("|It's screwed shut.|"));
    EXPECT_EQ(current(), kHatch);

    give("screwdriver");
    sounds();
    use("screwdriver", "hatch");
    EXPECT_TRUE(has(sounds(), "house-ventUnscrewed"));
    EXPECT_TRUE(isOn("hatchOpen", kHatch));
    EXPECT_TRUE(held("screwdriver"));
    // The tool stays in the inventory but is no longer selected.
    EXPECT_FALSE(kivo->inventory->getCurrentlySelectedItemID());
    EXPECT_EQ(current(), kHatch);
    // Right after the use the player is still at the hatch; the second sound and the move to the
    // train need these frames.
    stepFrames(32);
    EXPECT_TRUE(has(sounds(), "house-vent"));
    EXPECT_EQ(current(), kTrain);
}

TEST_F(Hatch, TheOpenHatchLeadsInAndStillTakesTheScrewdriver) {
    setFlag("hatchOpen", true, kHatch);
    enter(kHatch);
    tap("hatch");
    EXPECT_EQ(current(), kTrain);

    enter(kHatch);
    give("screwdriver");
    // Clears the log so that the unscrewing sound can only come from this second use, on a hatch
    // already open.
    sounds();
    use("screwdriver", "hatch");
    EXPECT_TRUE(has(sounds(), "house-ventUnscrewed"));
    stepFrames(32);
    EXPECT_EQ(current(), kTrain);
}

TEST_F(Hatch, OtherItemsAreNotTaken) {
    enter(kHatch);
    give("ring");
    use("ring", "hatch");
    EXPECT_TRUE(held("ring"));
    EXPECT_FALSE(isOn("hatchOpen", kHatch));
}

}  // namespace
