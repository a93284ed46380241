// The newspaper machine: unpaid, paid, opened, emptied.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Follows the machine through its states by tapping the rack, whose answer depends on the stored
// coin, on whether the door is open and on whether the paper was ever taken. Using the coins
// stores the payment at once, and the door opens a moment later. With the door open, a tap on the
// rack or on the newspaper takes the copy.
const char* const kMachine = "city2-motel-newspaperMachine";

class NewspaperMachine : public MotelRoom {};

TEST_F(NewspaperMachine, UnpaidItAsksForMoney) {
    enter(kMachine);
    EXPECT_FALSE(shown("open"));
    EXPECT_TRUE(prop("newspaper")->isDisabled());
    tap("rack");
    EXPECT_TRUE(said("|I'll need to put some money in before I can get a copy.|"));
    EXPECT_FALSE(held("newspaper"));
}

TEST_F(NewspaperMachine, TheCoinOpensItAndThePressTakesThePaper) {
    give("coins");
    enter(kMachine);
    use("coins", "rack");
    EXPECT_FALSE(held("coins"));
    EXPECT_TRUE(isOn("coinInserted", kMachine));
    EXPECT_TRUE(playing("motel-coinInsert"));
    EXPECT_FALSE(shown("open"));
    // The door opens after a delay; 550 ms comes to 33 frames.
    waitMs(550);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(shown("priceDisplay"));
    EXPECT_FALSE(prop("newspaper")->isDisabled());
    tap("rack");
    EXPECT_TRUE(held("newspaper"));
    EXPECT_FALSE(shown("open"));
    EXPECT_TRUE(shown("openPaperTaken"));
    EXPECT_FALSE(shown("priceDisplay"));
    tap("rack");
    EXPECT_TRUE(said("|I'm not going to steal a newspaper. Print media is struggling enough as it is.|"));
}

TEST_F(NewspaperMachine, PaidAndLeftEarlyItReopensWithoutANewCoin) {
    give("coins");
    enter(kMachine);
    use("coins", "rack");
    // Leaves before the door has opened. The coin is spent but the payment is stored, so the next
    // visit needs just a tap on the rack.
    enter("city2-motel");
    enter(kMachine);
    EXPECT_FALSE(shown("open"));
    EXPECT_TRUE(shown("priceDisplay"));
    tap("rack");
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(playing("motel-newspaperOpen"));
    EXPECT_FALSE(held("newspaper"));
    // The paper itself can be taken too.
    tap("newspaper");
    EXPECT_TRUE(held("newspaper"));
    EXPECT_TRUE(shown("openPaperTaken"));
}

TEST_F(NewspaperMachine, EmptiedItStaysEmptyEvenOnceThePaperIsUsed) {
    setFlag("coinInserted", true, kMachine);
    give("newspaper");
    // Picked up and then dropped, the paper is no longer held but still counts as taken, so the
    // machine must not offer another.
    kivo->inventory->dropItem("newspaper");
    enter(kMachine);
    EXPECT_TRUE(shown("paperTaken"));
    EXPECT_FALSE(shown("priceDisplay"));
    tap("rack");
    EXPECT_TRUE(said("|I only had enough money for one copy.|"));
    EXPECT_FALSE(held("newspaper"));
}

}  // namespace
