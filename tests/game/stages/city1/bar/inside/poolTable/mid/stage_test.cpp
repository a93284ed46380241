// Across the pool table: the quiz machine's hatch lit once won, its key until it is taken.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// The first two flags are what the player did before the room is built; hatch and key are what the
// room must then show.
struct PoolCase {
    std::string name;
    bool won;
    bool keyTaken;
    bool hatch;
    bool key;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, not the bytes
// of the struct.
void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.name;
}

class PoolTableMid : public BarRoom, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolTableMid, TheHatchAndKeyFollowTheQuizAndTheKey) {
    const auto& c = GetParam();
    if (c.won) setFlag(bar::kQuiz, "gameWon", true);
    if (c.keyTaken) {
        // Picking the key up and dropping it again leaves it out of the inventory, yet the room
        // must still count it as taken: with the quiz won, the hatch shows and the key does not.
        kivo->inventory->pickupItem("hallKey1", true);
        kivo->inventory->dropItem("hallKey1");
    }
    enter(bar::kPoolMid);
    EXPECT_EQ(shown("hatchLit"), c.hatch);
    EXPECT_EQ(shown("key"), c.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolTableMid,
                         ::testing::Values(PoolCase{"NotWon", false, false, false, false},
                                           PoolCase{"Won", true, false, true, true},
                                           PoolCase{"WonKeyTakenAndUsed", true, true, true, false},
                                           PoolCase{"KeyFromElsewhereButNotWon", false, true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BarRoom, TheKeySeenAcrossThePoolTableCanBeTaken) {
    setFlag(bar::kQuiz, "gameWon", true);
    enter(bar::kPoolMid);
    tap("key");
    stepFrames(2);
    EXPECT_TRUE(held("hallKey1"));
    // The room is built anew while the key is held, so its prop must be hidden by the build
    // itself.
    enter(bar::kPoolMid);
    EXPECT_FALSE(shown("key"));
    tap("closer");
    stepFrames(2);
    EXPECT_EQ(stageName(), "city1-bar-inside-poolTable");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(bar::kPoolMid));
}

}  // namespace
