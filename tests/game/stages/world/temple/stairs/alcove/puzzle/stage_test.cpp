// The stairs alcove's sliding-plate lock: which way a plate goes and when it stays (the ends,
// a neighbour two slots ahead, a plate hemmed in, the hidden plate), moves in one row at a time,
// the missing plate put back, the solve and the alcove's reveal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Sets plate slots as flags, enters the lock so that its build places the plates, presses them and
// reads the flags back. A plate moves one slot along a row of five and must keep an empty slot
// between itself and its neighbour. Finished moves are compared with the solution, slots 3, 5, 1,
// 4 for plates 1 to 4. Solving sets one lasting flag and one that the alcove clears once it has
// taken up the reveal.
const char* const kLock = "world-temple-stairs-alcove-puzzle";
const char* const kAlcove = "world-temple-stairs-alcove";

class TempleStairsPlates : public RoomFixture {
  protected:
    // Slots of plates 1-4 (rows: 1 and 2 in the top row, 3 and 4 in the bottom one).
    static void place(const std::vector<int>& slots, bool replaced = true) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            setFlag("plate" + std::to_string(i + 1) + "Position", slots[i], kLock);
        if (replaced) setFlag("plateReplaced", true, kLock);
    }
    // Matched by the index property, so the tests do not rely on the order in which the stage
    // lists its plates.
    static Prop* plate(int index) {
        for (Prop* p : stage().getProps("plate"))
            if (p->getProperty("index") == Json(index)) return p;
        return nullptr;
    }
    // Pressed where the plate stands now; answers whether it started moving.
    static bool press(int index) {
        Prop* p = plate(index);
        EXPECT_NE(p, nullptr);
        touch(*p, "justPressed");
        touch(*p, "justReleased");
        // The answer comes from the scrape sound, not from the plate: while another plate is
        // scraping it is true as well, so use it only when nothing else moves.
        return kivo->audio->isPlaying("temple-doorTileScrape");
    }
    static bool slide(int index) {
        const bool moved = press(index);
        // Lets the move finish, since the lock ignores a second press in the same row until then.
        stepFrames(12);
        return moved;
    }
    static Json slot(int index) { return flag("plate" + std::to_string(index) + "Position", kLock); }
    static Json direction(int index) { return flag("plate" + std::to_string(index) + "Direction", kLock); }
};

// A null direction means none is stored. In the third case plate 3 stands at 2 heading up with its
// neighbour at 4; going to 3 would leave no gap, so it turns back to 1 and stores -1. With the
// neighbour at 5 it may go on to 3. When both ways are closed, slot and direction stay as they
// were.
struct Blocking {
    const char* what;
    std::vector<int> slots;
    int plate;
    Json storedDirection;
    bool replaced;
    Json slotAfter;
    Json directionAfter;
};

TEST_F(TempleStairsPlates, APressMovesOneSlotOrNothingByTheEndsAndTheNeighbours) {
    const std::vector<Blocking> cases = {
        {"at slot 1 it moves inward, whatever its direction", {1, 5, 1, 5}, 1, -1, true, 2, 1},
        {"at the last slot it moves inward", {1, 3, 1, 5}, 4, 1, true, 4, -1},
        {"a neighbour two ahead turns it back", {1, 5, 2, 4}, 3, 1, true, 1, -1},
        {"no direction yet goes up the row", {1, 5, 2, 5}, 3, nullptr, true, 3, 1},
        {"hemmed in at an end by a neighbour two away", {1, 3, 1, 5}, 1, nullptr, true, 1, nullptr},
        {"hemmed in at the other end", {1, 5, 3, 5}, 4, -1, true, 5, -1},
        {"the hidden plate still blocks", {1, 3, 1, 5}, 2, -1, false, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kivo->flags->reset();
        place(c.slots, c.replaced);
        if (!c.storedDirection.is_null())
            setFlag("plate" + std::to_string(c.plate) + "Direction", c.storedDirection, kLock);
        enter(kLock);
        // Derived from the table: plate 4 in 1, 3, 1, 5 starts at 5 and should end at 4, so a move
        // is expected.
        const bool moves = c.slotAfter != Json(c.slots[c.plate - 1]);
        EXPECT_EQ(slide(c.plate), moves);
        EXPECT_EQ(slot(c.plate), c.slotAfter);
        EXPECT_EQ(direction(c.plate), c.directionAfter);
        const auto* visual = plate(c.plate)->getVisual().get();
        const auto* target = stage().getProps("position")[c.slotAfter.get<int>() - 1]->getVisual().get();
        // The plate must also stand exactly on its slot's marker, not only have the right number
        // stored.
        EXPECT_DOUBLE_EQ(visual->x, target->x);
    }
}

TEST_F(TempleStairsPlates, APlateKeepsItsWayAndTurnsBackAtTheEndAndAtItsNeighbour) {
    place({1, 4, 2, 5});
    enter(kLock);
    std::vector<Json> seen;
    for (int i = 0; i < 5; ++i) {
        slide(2);
        seen.push_back(slot(2));
    }
    // From 4 it goes up to 5, turns at the end, passes 4 and stops at 3, where plate 1 in slot 1
    // is two away; from there it heads up again.
    EXPECT_EQ(Json(seen), Json::parse("[5,4,3,4,5]"));
}

TEST_F(TempleStairsPlates, TheHiddenPlateTakesNoPressUntilItIsPutBack) {
    place({1, 4, 2, 5}, false);
    enter(kLock);
    EXPECT_FALSE(plate(1)->isVisible());
    EXPECT_FALSE(press(1));
    stepFrames(12);
    EXPECT_EQ(slot(1), Json(1));
    EXPECT_TRUE(useItemOn("plate", "clue"));
    EXPECT_TRUE(plate(1)->isVisible());
    EXPECT_TRUE(isOn("plateReplaced", kLock));
    EXPECT_FALSE(held("plate"));
    EXPECT_TRUE(slide(1));
    EXPECT_EQ(slot(1), Json(2));
}

TEST_F(TempleStairsPlates, OneRowMovesOneAtATimeWhileRowsMoveTogether) {
    place({1, 4, 2, 5});
    enter(kLock);
    press(1);
    press(2);  // same row, still moving: ignored
    press(4);  // the other row
    stepFrames(12);
    EXPECT_EQ(slot(1), Json(2));
    EXPECT_EQ(slot(2), Json(4));
    EXPECT_EQ(slot(4), Json(4));
    // Once the row is at rest the same plate moves, so the earlier press was refused because of
    // the timing and not because of a neighbour.
    EXPECT_TRUE(slide(2));
    EXPECT_EQ(slot(2), Json(5));
}

TEST_F(TempleStairsPlates, TheFirstBuildStoresEverySlotFromTheDefinitionAndMendsABadOne) {
    setFlag("plate2Position", "far left", kLock);
    setFlag("plate4Position", 9, kLock);
    testing_support::PrintCapture lines;
    enter(kLock);
    // Neither the text nor slot 9 is usable, so plates 2 and 4 fall back to 4 and 5 from the
    // definition, each with a printed line.
    EXPECT_EQ(Json::array({slot(1), slot(2), slot(3), slot(4)}), Json::parse("[1,4,2,5]"));
    EXPECT_TRUE(lines.contains("Plate lock: plate 2"));
    EXPECT_TRUE(lines.contains("Plate lock: plate 4"));
}

TEST_F(TempleStairsPlates, TheLastMoveOpensTheChestAndTheAlcoveRevealsItOnce) {
    // Two moves from the solution: plate 1 goes from 2 to 3, then plate 4 turns inward from 5 to
    // 4.
    place({2, 5, 1, 5});
    enter(kLock);
    press(1);
    stepFrames(3);
    EXPECT_FALSE(isOn("chestUnlocked", kLock));  // judged when the move ends
    stepFrames(9);
    press(4);
    stepFrames(8);
    EXPECT_TRUE(isOn("chestUnlocked", kLock));
    EXPECT_TRUE(isOn("chestJustUnlocked", kLock));
    EXPECT_EQ(current(), kLock);
    stepFrames(30);
    EXPECT_EQ(current(), kAlcove);
    // Cleared by the alcove as it starts the reveal, so a later visit shows the chest open at
    // once.
    EXPECT_FALSE(isOn("chestJustUnlocked", kLock));
    EXPECT_TRUE(shown("solved"));
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(shown("staff"));
    stepFrames(31);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(shown("staff"));

    tap("chest");  // open from the solve on, staff or no staff
    EXPECT_EQ(current(), kAlcove);
    EXPECT_TRUE(said("|It's empty now so no need to look at it.|"));
    tap("staff");
    EXPECT_TRUE(held("staff"));

    enter(kLock);  // solved: presses are ignored
    EXPECT_FALSE(slide(2));
    EXPECT_EQ(slot(2), Json(5));
    enter(kAlcove);
    EXPECT_TRUE(shown("solved"));
    EXPECT_TRUE(shown("open"));
    EXPECT_FALSE(shown("staff"));
}

TEST_F(TempleStairsPlates, LeftWithinTheHalfSecondTheAlcoveStillPlaysTheReveal) {
    // One move short: plate 1 going from 2 to 3 completes 3, 5, 1, 4.
    place({2, 5, 1, 4});
    enter(kLock);
    slide(1);
    EXPECT_TRUE(isOn("chestUnlocked", kLock));
    enter("world-temple-stairs");
    stepFrames(60);
    // The lock's delayed change to the alcove must not fire after the player has left; the reveal
    // waits for the alcove to be entered.
    EXPECT_EQ(current(), "world-temple-stairs");
    enter(kAlcove);
    EXPECT_TRUE(shown("solved"));
    EXPECT_FALSE(shown("open"));
    stepFrames(32);
    EXPECT_TRUE(shown("open"));
}

TEST_F(TempleStairsPlates, TheClosedChestLeadsToTheLockAndTakesThePlate) {
    enter(kAlcove);
    EXPECT_FALSE(shown("plate"));
    EXPECT_FALSE(shown("open"));
    EXPECT_TRUE(useItemOn("plate", "chest"));
    EXPECT_TRUE(shown("plate"));
    // Used on the chest, the plate still sets the lock's own flag, which is why plate 1 is visible
    // there afterwards.
    EXPECT_TRUE(isOn("plateReplaced", kLock));
    EXPECT_FALSE(held("plate"));
    tap("chest");
    stepFrames(2);
    EXPECT_EQ(current(), kLock);
    EXPECT_TRUE(plate(1)->isVisible());
}

}  // namespace
