// The vines cut down by the camping knife: the vine is taken at once, the vines fall when the cut
// sound ends, and the paths beside them step aside while the knife is in hand.

#include <gtest/gtest.h>

#include "tests/game/stages/world/temple/outside/approach_fixture.h"

namespace {

using temple_approach::ApproachFixture;
using testing_support::stepFrames;

const char* const kVines = "world-temple-outside-vines";

class TempleOutsideVines : public ApproachFixture {};

TEST_F(TempleOutsideVines, TheVinesFallOnlyWhenTheCutIsHeardOut) {
    enter(kVines);
    kivo->inventory->pickupItem("campingKnife", true);
    use("campingKnife", "vines");
    EXPECT_FALSE(held("campingKnife"));
    EXPECT_TRUE(held("vine"));
    EXPECT_TRUE(kivo->audio->isPlaying("temple-vineCut"));
    EXPECT_FALSE(kivo->audio->isPlaying("inventory-pickupItem"));
    EXPECT_FALSE(said("|I cut down the vine.|"));
    // The placeholder cut lasts 800 ms (48 frames): the vines hang until then.
    int fell = 0;
    while (fell < 120 && shown("vines")) {
        stepFrames(1);
        ++fell;
    }
    EXPECT_GE(fell, 46);
    EXPECT_LE(fell, 52);
    EXPECT_FALSE(kivo->audio->isPlaying("temple-vineCut"));
    EXPECT_TRUE(said("|I cut down the vine.|"));
    EXPECT_TRUE(kivo->audio->isPlaying("inventory-pickupItem"));
    // Gone for good, also once the vine has been tied elsewhere.
    kivo->inventory->dropItem("vine");
    enter(kVines);
    EXPECT_FALSE(shown("vines"));
}

TEST_F(TempleOutsideVines, LeavingBeforeTheCutEndsLeavesTheVinesCutForTheNextVisit) {
    enter(kVines);
    kivo->inventory->pickupItem("campingKnife", true);
    use("campingKnife", "vines");
    enter("world-temple-outside-walkway1");
    kivo->messages->hide();
    stepFrames(60);
    EXPECT_EQ(current(), "world-temple-outside-walkway1");
    EXPECT_FALSE(said("|I cut down the vine.|"));
    enter(kVines);
    EXPECT_FALSE(shown("vines"));
    EXPECT_TRUE(held("vine"));
}

// A cut that is cut short (every sound stopped) still lets the vines fall.
TEST_F(TempleOutsideVines, ACutStoppedEarlyStillEndsIt) {
    enter(kVines);
    kivo->inventory->pickupItem("campingKnife", true);
    use("campingKnife", "vines");
    ASSERT_TRUE(shown("vines"));
    kivo->audio->stopAll();
    stepFrames(2);
    EXPECT_FALSE(shown("vines"));
    EXPECT_TRUE(said("|I cut down the vine.|"));
}

TEST_F(TempleOutsideVines, OnlyTheKnifeOnTheVinesIsTaken) {
    enter(kVines);
    EXPECT_FALSE(useItemOn("campingKnife", "background"));
    EXPECT_FALSE(useItemOn("ladder", "vines"));
    EXPECT_TRUE(held("campingKnife"));
    EXPECT_FALSE(held("vine"));
    EXPECT_TRUE(shown("vines"));
}

TEST_F(TempleOutsideVines, ThePathsTakeNoInputWhileTheKnifeIsSelected) {
    enter(kVines);
    kivo->inventory->pickupItem("campingKnife", true);
    kivo->inventory->pickupItem("ladder", true);
    kivo->inventory->refresh();
    ASSERT_TRUE(kivo->inventory->selectItem("campingKnife", true));
    stepFrames(1);
    EXPECT_FALSE(prop("pathNorth")->isEnabled());
    EXPECT_FALSE(prop("pathSouth")->isEnabled());
    ASSERT_TRUE(kivo->inventory->selectItem("ladder", true));
    stepFrames(1);
    EXPECT_TRUE(prop("pathNorth")->isEnabled());
    kivo->inventory->deselectCurrentlySelectedItem();
    stepFrames(1);
    EXPECT_TRUE(prop("pathSouth")->isEnabled());
    tap("pathNorth");
    stepFrames(2);
    EXPECT_EQ(current(), "world-temple-outside-camping");
}

}  // namespace
