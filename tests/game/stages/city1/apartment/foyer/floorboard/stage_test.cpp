// The floor by the door: mat, plank and the cryptex's key, each changed once.

#include <gtest/gtest.h>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Follows the floor by the door from the covered plank to the empty cryptex. Each step swaps one
// prop for another and stores a flag, so entering the stage again must show the same progress. The
// second test sets those flags directly and starts where the cryptex is already open.
const char* const kFloorboard = "city1-apartment-foyer-floorboard";

class Floorboard : public ApartmentRoom {};

TEST_F(Floorboard, TheMatLiftsThenTheCrowbarLeversThePlankAndTheCryptexLiesBeneath) {
    enter(kFloorboard);
    EXPECT_TRUE(shown("mat"));
    EXPECT_FALSE(shown("matRemoved"));
    EXPECT_FALSE(shown("key"));
    tap("mat");
    EXPECT_FALSE(shown("mat"));
    EXPECT_TRUE(shown("matRemoved"));
    EXPECT_EQ(flag(kFloorboard, "matRemoved"), Json(true));
    // The crowbar does nothing on anything but the plank.
    useOn("crowbar", "matRemoved");
    // The refused crowbar stays in the inventory, so the next use selects the same one.
    EXPECT_TRUE(held("crowbar"));
    useOn("crowbar", "plankIn");
    EXPECT_FALSE(held("crowbar"));
    EXPECT_FALSE(shown("plankIn"));
    EXPECT_TRUE(shown("plankRemoved"));
    tap("cryptex");
    EXPECT_EQ(stageName(), "city1-apartment-foyer-floorboard-cryptex");
    enter(kFloorboard);
    EXPECT_FALSE(shown("mat"));
    EXPECT_FALSE(shown("plankIn"));
}

TEST_F(Floorboard, TheOpenCryptexShowsTheKeyUntilItIsTakenThenStandsEmpty) {
    for (const char* name : {"matRemoved", "plankRemoved", "cryptexOpen"})
        kivo->flags->set(stageFlag(kFloorboard, name), true);
    enter(kFloorboard);
    EXPECT_FALSE(shown("cryptex"));
    // The prop cryptexOpen stays hidden although the flag of that name is set: it is the empty
    // cryptex, shown only once the key is taken.
    EXPECT_FALSE(shown("cryptexOpen"));
    tap("key");
    EXPECT_TRUE(held("apartmentKey"));
    EXPECT_TRUE(shown("cryptexOpen"));
    enter(kFloorboard);
    EXPECT_FALSE(shown("key"));
    EXPECT_TRUE(shown("cryptexOpen"));
}

}  // namespace
