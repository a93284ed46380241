// The open lower vent in its three views: the pellet at the bottom, the ring laid as a cushion,
// and the whole egg with its clue.

#include <gtest/gtest.h>

#include "kivo/core/flags.h"
#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// Covers what the lower vent shows and takes in its three views, which are entered directly by
// name and not through the utility room. Whether the pellet shows follows from the items held and
// from whether the motel has been visited, so both are prepared before enter(). The ring's and the
// egg's flags are stored under the utility room and not under the vent's own stages.
const char* const kUtility = "city2-house-inside-utility";
const char* const kEmpty = "city2-house-inside-utility-vent";
const char* const kBroken = "city2-house-inside-utility-vent-brokenEgg";
const char* const kRing = "city2-house-inside-utility-vent-ring";

// Whether the pellet shows, per view and per what the player holds or has seen.
struct PelletCase {
    const char* name;
    const char* view;
    const char* held;  // item held, or ""
    bool motelSeen;
    bool shows;
};

void PrintTo(const PelletCase& c, std::ostream* os) {
    *os << c.name;
}

class Pellet : public HouseRoom, public ::testing::WithParamInterface<PelletCase> {};

TEST_P(Pellet, ShowsOnlyWhileNeitherItNorTheLoadedGunIsHeldUntilTheMotel) {
    const auto& c = GetParam();
    // Looks at the first character, so an empty string gives nothing. The pointer itself must
    // never be null.
    if (*c.held) give(c.held);
    if (c.motelSeen) {
        // A visit to the motel is made up by writing the list of visited stages and then having
        // the theatre load, so that it takes up the new list. The stage is written with a slash
        // here, unlike the names passed to enter().
        kivo->flags->set("theatre-visitedStages", Json{{"city2/motel", true}});
        kivo->theatre->onLoad("slot1");
    }
    enter(c.view);
    EXPECT_EQ(shown("bb"), c.shows);
}

// The pellet is hidden while it is held, either by itself or inside the loaded gun, and for good
// once the motel has been seen. The unloaded gun does not hide it, since the pellet is then still
// to be found.
INSTANTIATE_TEST_SUITE_P(
    Views, Pellet,
    ::testing::Values(PelletCase{"EmptyViewNothingHeld", kEmpty, "", false, true},
                      PelletCase{"EmptyViewPelletHeld", kEmpty, "bb", false, false},
                      PelletCase{"EmptyViewLoadedGunHeld", kEmpty, "loadedGun", false, false},
                      PelletCase{"EmptyViewUnloadedGunHeld", kEmpty, "gun", false, true},
                      PelletCase{"EmptyViewAfterTheMotel", kEmpty, "", true, false},
                      PelletCase{"BrokenEggNothingHeld", kBroken, "", false, true},
                      PelletCase{"BrokenEggLoadedGunHeld", kBroken, "loadedGun", false, false},
                      PelletCase{"BrokenEggAfterTheMotel", kBroken, "", true, false},
                      PelletCase{"RingViewNothingHeld", kRing, "", false, true},
                      PelletCase{"RingViewPelletHeld", kRing, "bb", false, false},
                      PelletCase{"RingViewAfterTheMotel", kRing, "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class LowerVent : public HouseRoom {};

TEST_F(LowerVent, ThePelletIsPickedUpWithItsCaptionAndSound) {
    enter(kEmpty);
    sounds();
    tap("bb");
    EXPECT_FALSE(shown("bb"));
    EXPECT_TRUE(held("bb"));
    EXPECT_TRUE(has(sounds(), "inventory-pickupItem"));
}

TEST_F(LowerVent, TheRingLaidInTheEmptyViewSoundsAndLeadsToTheRingView) {
    enter(kEmpty);
    give("ring");
    sounds();
    // The plain view takes the ring anywhere, so it is used at a point left of and above the
    // centre and not on a particular prop.
    useAt("ring", -200, -60);
    EXPECT_TRUE(isOn("ringPlaced", kUtility));
    EXPECT_FALSE(held("ring"));
    EXPECT_TRUE(has(sounds(), "house-ringPlace"));
    // The flag, the item and the sound change at once, while the move to the ring view follows a
    // little later.
    stepFrames(2);
    EXPECT_EQ(current(), kRing);
}

TEST_F(LowerVent, TheRingLaidOverTheBrokenEggMakesNoSound) {
    enter(kBroken);
    give("ring");
    sounds();
    // The ring is dropped right on the pellet, which is visible in this view, and is still
    // accepted.
    use("ring", "bb");
    EXPECT_TRUE(isOn("ringPlaced", kUtility));
    EXPECT_FALSE(held("ring"));
    EXPECT_FALSE(has(sounds(), "house-ringPlace"));
    stepFrames(2);
    EXPECT_EQ(current(), kRing);
}

TEST_F(LowerVent, OtherItemsAreNotTakenAndTheRingViewTakesNone) {
    enter(kEmpty);
    give("screwdriver");
    useAt("screwdriver", -200, -60);
    EXPECT_EQ(current(), kEmpty);
    EXPECT_TRUE(held("screwdriver"));

    enter(kRing);
    // The ring view was entered without "ringPlaced" being set, so the flag staying off shows that
    // the ring was refused and not that it had been laid before.
    give("ring");
    useAt("ring", -200, -60);
    EXPECT_TRUE(held("ring"));
    EXPECT_FALSE(isOn("ringPlaced", kUtility));
}

TEST_F(LowerVent, TheRingLiesEmptyUntilAnEggLandsOnIt) {
    // Only the ring is laid and no egg has been shot down, so the ring is seen empty.
    setFlag("ringPlaced", true, kUtility);
    enter(kRing);
    EXPECT_TRUE(shown("poolRing"));
    EXPECT_FALSE(shown("egg"));
    EXPECT_FALSE(shown("eggClue"));
}

TEST_F(LowerVent, TheWholeEggShowsItsClueAndPutsItAway) {
    // The safe egg alone decides the picture: it replaces the empty ring even though "ringPlaced"
    // is not set here.
    setFlag("eggShotSafely", true, kUtility);
    enter(kRing);
    EXPECT_FALSE(shown("poolRing"));
    EXPECT_TRUE(shown("egg"));
    EXPECT_FALSE(shown("eggClue"));
    tap("egg");
    EXPECT_TRUE(shown("eggClue"));
    // A tap on the clue closes it and leaves the egg in place, ready to be tapped again.
    tap("eggClue");
    EXPECT_FALSE(shown("eggClue"));
    EXPECT_TRUE(shown("egg"));
}

}  // namespace
