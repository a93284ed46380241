// The living room routes each table to its lock or its opened view.

#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Enters the living room, taps a table or another prop and checks the stage it leads to. For the
// tables, each case names a flag and the namespace it is stored under, and the flag decides
// between the lock and the opened view. The remaining tests follow the gun and the diary and check
// where the back button would lead.
struct RouteCase {
    const char* name;
    const char* table;
    const char* ns;
    const char* solvedFlag;
    bool solved;
    const char* target;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class LivingRoomRoutes : public HouseRoom, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LivingRoomRoutes, EachTableLeadsToItsLockOrItsOpenedView) {
    const auto& c = GetParam();
    // Written before the room is entered. The unsolved cases leave the flag unset and do not store
    // false, as in a new save.
    if (c.solved) set(c.ns, c.solvedFlag, true);
    enter("city2-house-inside");
    tap(c.table);
    stepFrames(2);
    EXPECT_EQ(currentName(), c.target);
}

// Each table comes as a pair that differs only in the flag. While it is unset the target is the
// lock, whose stage name is also the flag's namespace; once set, it is the opened view.
INSTANTIATE_TEST_SUITE_P(
    Tables, LivingRoomRoutes,
    ::testing::Values(RouteCase{"DiningBoxShut", "diningTable", "city2-house-inside-diningTable-puzzle",
                                "boxOpen", false, "city2-house-inside-diningTable-puzzle"},
                      RouteCase{"DiningBoxOpen", "diningTable", "city2-house-inside-diningTable-puzzle",
                                "boxOpen", true, "city2-house-inside-diningTable-puzzle-open"},
                      RouteCase{"TrayLocked", "coffeeTable", "city2-house-inside-coffeeTable-crossPuzzle",
                                "boxUnlocked", false, "city2-house-inside-coffeeTable-crossPuzzle"},
                      RouteCase{"TraySolved", "coffeeTable", "city2-house-inside-coffeeTable-crossPuzzle",
                                "boxUnlocked", true, "city2-house-inside-coffeeTable-solved"}),
    caseName<RouteCase>);

TEST_F(HouseRoom, TheTakenGunStaysTouchableInTheLivingRoom) {
    enter("city2-house-inside");
    EXPECT_DOUBLE_EQ(alpha(prop("gun")), 1);
    kivo->inventory->pickupItem("gun", true);
    // The room is entered again so that it is laid out with the gun already held.
    enter("city2-house-inside");
    // Nearly transparent and not hidden: at 0.01 the gun can no longer be seen but still takes the
    // tap that leads to its case.
    EXPECT_DOUBLE_EQ(alpha(prop("gun")), 0.01);
    tap("gun");
    stepFrames(2);
    EXPECT_EQ(currentName(), "city2-house-inside-gun");
}

TEST_F(HouseRoom, TheLivingRoomsLinksAndBackTargets) {
    enter("city2-house-inside");
    // The test itself goes straight to the living room, so this back target does not depend on
    // having walked in through the front of the house.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city2-house"));
    tap("diary");
    stepFrames(2);
    EXPECT_EQ(currentName(), "city2-house-inside-diary");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city2-house-inside"));
}

}  // namespace
