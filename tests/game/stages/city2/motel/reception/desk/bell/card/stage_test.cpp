// The card from the code box and its clue under the UV torch, which puts the hangar on the map.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Checks the card's close-up and the clue view that the UV torch opens from it. Staying on the
// clue for a second unlocks the hangar, and leaving earlier cancels that.
const char* const kCard = "city2-motel-reception-desk-bell-card";
const char* const kClue = "city2-motel-reception-desk-bell-card-clue";

class Card : public MotelTest {};

TEST_F(Card, TheTorchOnTheCardLeadsToTheClueAndStaysHeld) {
    hold("uvTorch");
    hold("glue");
    enter(kCard);
    // Another held item has no effect, so the stage stays the same before the torch is tried.
    ASSERT_TRUE(use("glue", "prop surface"));
    EXPECT_EQ(stageName(), kCard);
    ASSERT_TRUE(use("uvTorch", "prop surface"));
    EXPECT_EQ(stageName(), kClue);
    EXPECT_TRUE(held("uvTorch"));
}

TEST_F(Card, TheClueUnlocksTheHangarASecondAfterItsBuild) {
    enter(kClue);
    waitMs(900);
    // The fixture's teardown locks all locations, so an unlock from an earlier test does not carry
    // over.
    EXPECT_FALSE(kivo->locations->isLocationUnlocked("hangar"));
    waitMs(200);
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("hangar"));
}

TEST_F(Card, LeavingTheClueWithinASecondLeavesTheHangarLockedUntilTheNextVisit) {
    enter(kClue);
    waitMs(500);
    enter(kCard);
    // By now 1500 ms have passed since the clue was entered, yet nothing unlocks; the next visit
    // waits its full second anew.
    waitMs(1000);
    EXPECT_FALSE(kivo->locations->isLocationUnlocked("hangar"));
    enter(kClue);
    waitMs(1100);
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("hangar"));
}

TEST_F(Card, BothPaperViewsGoBackToTheBell) {
    // The clue too goes back to the bell, not to the card.
    for (const char* view : {kCard, kClue}) {
        enter("city2-motel-reception-desk-bell");
        enter(view);
        ASSERT_TRUE(tapOn("hud back"));
        EXPECT_EQ(stageName(), "city2-motel-reception-desk-bell") << view;
    }
}

}  // namespace
