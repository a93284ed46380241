// The safe's lock: pieces in any order, the count of those missing, the open safe after the last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Uses the four pieces on the safe stage in different orders and on different props, checking
// after each that the item is gone from the inventory, its flag is set and one more piece is
// visible. The last piece sets safeUnlocked at once, while the change to the open safe comes about
// a second later. The other tests cover the remark on missing pieces and an item that doesn't
// belong.
const char* const kSafe = "city1-apartment-inside-mainRoom-painting-safe";

class SafeLock : public ApartmentRoom {
  protected:
    static std::string remark() { return kivo->messages->currentlyHasMessage() ? "shown" : ""; }
};

class SafeOrder : public SafeLock, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(SafeOrder, PiecesInAnyOrderOnAnyPropOpenTheSafe) {
    enter(kSafe);
    const char* targets[] = {"lock", "background", "lock", "background"};
    int placed = 0;
    for (int n : GetParam()) {
        const std::string item = "safePiece" + std::to_string(n);
        // The target follows the order of use, not the piece number: for {4, 2, 1, 3} piece 4 goes
        // on the lock, 2 on the background, 1 on the lock and 3 on the background. After the
        // increment, placed is the number of visible pieces expected below.
        useOn(item, targets[placed++]);
        EXPECT_FALSE(held(item));
        EXPECT_EQ(flag(kSafe, "piece" + std::to_string(n) + "Replaced"), Json(true));
        std::size_t visible = 0;
        for (Prop* piece : current().getProps("piece")) visible += piece->isVisible();
        EXPECT_EQ(visible, static_cast<std::size_t>(placed));
    }
    EXPECT_EQ(flag(kSafe, "safeUnlocked"), Json(true));
    waitMs(900);
    EXPECT_EQ(stageName(), kSafe);
    // Brackets the delay: still on the lock at 900 ms, on the open safe by 1100 ms.
    waitMs(200);
    EXPECT_EQ(stageName(), "city1-apartment-inside-mainRoom-painting-safe-open");
}

INSTANTIATE_TEST_SUITE_P(Orders, SafeOrder,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4}, std::vector<int>{4, 2, 1, 3}),
                         [](const auto& info) {
                             std::string name = "Order";
                             for (int n : info.param) name += std::to_string(n);
                             return name;
                         });

TEST_F(SafeLock, TheLockCountsTheMissingPiecesDownAndStaysQuietWhenFull) {
    enter(kSafe);
    for (int n = 1; n <= 4; ++n) {
        tap("lock");
        EXPECT_TRUE(remarked()) << n;
        // Clears the message so that the next check can't be satisfied by the old one. The lock is
        // tapped with four, three, two and one pieces missing.
        kivo->messages->hide();
        useOn("safePiece" + std::to_string(n), "lock");
    }
    tap("lock");
    EXPECT_FALSE(remarked());
}

TEST_F(SafeLock, OtherItemsAreNotTaken) {
    enter(kSafe);
    useOn("videoTape", "lock");
    EXPECT_TRUE(held("videoTape"));
}

}  // namespace
