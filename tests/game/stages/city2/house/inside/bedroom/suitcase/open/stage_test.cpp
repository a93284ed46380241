// The open suitcase: the RC car and the cog taken together.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// The two props act as one pickup: tapping either gives both items, hides both props and plays a
// single pickup sound. What the case shows on entering follows from what the player holds, and the
// lid's sound on entering depends on the stage the player came from.
const char* const kOpen = "city2-house-inside-bedroom-suitcase-open";

class SuitcaseOpen : public HouseRoom {};

TEST_F(SuitcaseOpen, EitherPropTakesBothItems) {
    for (const char* which : {"cog", "car"}) {
        // Emptying the inventory brings both props back when the stage is entered again, so the
        // second pass can tap the car.
        kivo->inventory->dropAllItems(true);
        enter(kOpen);
        sounds();
        tap(which);
        EXPECT_TRUE(held("cog1")) << which;
        EXPECT_TRUE(held("rcCar")) << which;
        EXPECT_FALSE(shown("cog"));
        EXPECT_FALSE(shown("car"));
        EXPECT_TRUE(said("|I picked up an RC car and a metal cog.|"));
        EXPECT_EQ(count(sounds(), "inventory-pickupItem"), 1);
    }
    // Entered once more with both items still held, the case must come up empty.
    enter(kOpen);
    EXPECT_FALSE(shown("cog"));
    EXPECT_FALSE(shown("car"));
}

struct ArrivalCase {
    const char* name;
    const char* from;
    bool sounds;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class SuitcaseArrival : public HouseRoom, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(SuitcaseArrival, TheLidSoundsUnlessTheLockJustOpenedIt) {
    enter(GetParam().from);
    // Drops whatever the earlier stage played, so only the arrival at the open case is judged.
    sounds();
    enter(kOpen);
    EXPECT_EQ(has(sounds(), "house-suitcaseOpen"), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, SuitcaseArrival,
    ::testing::Values(ArrivalCase{"FromTheBedroom", "city2-house-inside-bedroom", true},
                      ArrivalCase{"FromTheClosedCase", "city2-house-inside-bedroom-suitcase", true},
                      ArrivalCase{"FromTheLock", "city2-house-inside-bedroom-suitcase-puzzle", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
