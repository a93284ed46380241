// The camp: the firelight's flicker, the fire that hurts, the bunting the knife is refused on, the
// items lying about and the book's rustle.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/game/stages/world/temple/outside/approach_fixture.h"

namespace {

using temple_approach::ApproachFixture;
using testing_support::stepFrames;

// The camp tests walk its rooms and check what a tap or an item does through messages, the
// inventory and the sounds playing. They rest on the approach fixture, whose silent audio runs on
// the stepped clock, so a sound can be waited out by stepping frames. Messages, sounds and taken
// items carry over within a test, so they are cleared wherever an old one could pass for a new
// one.
const char* const kCamp = "world-temple-outside-camping";
const char* const kBunting = "world-temple-outside-camping-bunting";
const char* const kTent = "world-temple-outside-camping-tent";
const char* const kBook = "world-temple-outside-camping-tent-book";

class TempleOutsideCamp : public ApproachFixture {
  protected:
    static double alphaOf(Prop* p) { return p->getVisual()->alpha; }
    // Counts how many of the eight cries are playing, so a touch can be held to exactly one
    // without knowing which was picked.
    static int owPlaying() {
        int n = 0;
        for (int i = 1; i <= 8; ++i) n += kivo->audio->isPlaying("will-will_ow" + std::to_string(i));
        return n;
    }
};

TEST_F(TempleOutsideCamp, EveryLighterJumpsToTheSameTenthTogether) {
    for (const char* room : {kCamp, kBunting}) {
        enter(room);
        const auto lighters = stage().getPropsWithProperty("lighter");
        ASSERT_FALSE(lighters.empty()) << room;
        std::set<double> seen;
        for (int frame = 0; frame < 240; ++frame) {
            stepFrames(1);
            const double a = alphaOf(lighters.front());
            for (Prop* p : lighters) EXPECT_DOUBLE_EQ(alphaOf(p), a) << room;
            // The alpha has to be a whole number of tenths; the small tolerance only absorbs
            // floating-point error.
            EXPECT_NEAR(a * 10, std::round(a * 10), 1e-9) << room;
            seen.insert(std::round(a * 10));
        }
        // Each jump lands within 100 ms: four seconds draw many of the eleven values.
        EXPECT_GE(seen.size(), 6u) << room;
    }
}

TEST_F(TempleOutsideCamp, TheFireHurtsEveryTime) {
    enter(kBunting);
    for (int touch = 0; touch < 3; ++touch) {
        // Message and cry are cleared before each touch, or the first touch's would satisfy the
        // later ones.
        kivo->messages->hide();
        kivo->audio->stopAll();
        tap("fire");
        EXPECT_TRUE(said("|Ouch, stupid fire!|")) << touch;
        EXPECT_EQ(owPlaying(), 1) << touch;
        EXPECT_EQ(stage().getFocus(), nullptr);
        EXPECT_EQ(current(), kBunting);
    }
}

TEST_F(TempleOutsideCamp, TheKnifeIsRefusedOnTheBuntingAndKept) {
    enter(kBunting);
    for (int attempt = 0; attempt < 2; ++attempt) {
        kivo->messages->hide();
        // True means that the bunting answered the knife, not that the knife was used up: it stays
        // held and can be tried again. The fire gives no answer to it and returns false.
        EXPECT_TRUE(useItemOn("campingKnife", "bunting"));
        EXPECT_TRUE(said("|I'm not going to cut this down. Besides, it's too weak to be of any use.|"));
        EXPECT_TRUE(held("campingKnife"));
    }
    EXPECT_FALSE(useItemOn("campingKnife", "fire"));
    EXPECT_FALSE(useItemOn("ladder", "bunting"));
}

TEST_F(TempleOutsideCamp, TheLadderAndTheSackAreTakenOnce) {
    for (const auto& [room, item] : {std::pair{kCamp, "ladder"}, std::pair{kTent, "emptySack"}}) {
        enter(room);
        ASSERT_TRUE(shown(item)) << room;
        tap(item);
        EXPECT_TRUE(held(item)) << room;
        // Dropping the item before going back shows that its absence from the room comes from
        // having been taken, not from being held.
        kivo->inventory->dropItem(item);
        enter(room);
        EXPECT_FALSE(shown(item)) << room;
    }
}

TEST_F(TempleOutsideCamp, TheBookRustlesOpenOnlyFromTheTentAndAlwaysShut) {
    enter(kTent);
    tap("book");
    stepFrames(2);
    ASSERT_EQ(current(), kBook);
    EXPECT_TRUE(kivo->audio->isPlaying("generic-paper"));
    // Lets the first rustle run out; if it were still playing, the silent entry from the bunting
    // below could not be told apart.
    stepFrames(30);
    enter(kBunting);
    enter(kBook);
    EXPECT_FALSE(kivo->audio->isPlaying("generic-paper"));
    // The rustle starts at once, while the stage changes within the next two frames. Back leads to
    // the tent even though the book was entered from the bunting this time.
    kivo->theatre->goToPreviousStage();
    EXPECT_TRUE(kivo->audio->isPlaying("generic-paper"));
    stepFrames(2);
    EXPECT_EQ(current(), kTent);
}

}  // namespace
