// The closed suitcase: back to wherever the player came from, and on to the lock or the open case.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// The closed case links several stages, and both of its ways out are decided at run time. The way
// back depends on the stage the player arrived from, and the way on depends on the
// suitcaseUnlocked flag kept by the lock's stage.
const char* const kSuitcase = "city2-house-inside-bedroom-suitcase";

struct BackCase {
    const char* name;
    const char* from;
    const char* back;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class SuitcaseBack : public HouseRoom, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SuitcaseBack, GoesBackWhereThePlayerCameFrom) {
    enter(GetParam().from);
    enter(kSuitcase);
    // The stage's previous name is set on arrival, so entering is enough and no step back has to
    // be taken.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), GetParam().back);
}

// The lock is the exception: from there the way back is the bedroom, since returning to the lock
// would send the player back and forth between the two.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, SuitcaseBack,
    ::testing::Values(BackCase{"FromTheCupboard", "city2-house-inside-bedroom-tvCupboard",
                               "city2-house-inside-bedroom-tvCupboard"},
                      BackCase{"FromTheBedroom", "city2-house-inside-bedroom", "city2-house-inside-bedroom"},
                      BackCase{"FromTheLock", "city2-house-inside-bedroom-suitcase-puzzle",
                               "city2-house-inside-bedroom"}),
    [](const auto& info) { return std::string(info.param.name); });

class Suitcase : public HouseRoom {};

TEST_F(Suitcase, LeadsToTheLockUntilUnlockedThenToTheOpenCase) {
    enter(kSuitcase);
    tap("suitcase");
    EXPECT_EQ(current(), "city2-house-inside-bedroom-suitcase-puzzle");
    // Set directly instead of entering the code, and followed by a fresh enter() so the stage is
    // built with it.
    setFlag("suitcaseUnlocked", true, "city2-house-inside-bedroom-suitcase-puzzle");
    enter(kSuitcase);
    tap("suitcase");
    EXPECT_EQ(current(), "city2-house-inside-bedroom-suitcase-open");
}

}  // namespace
