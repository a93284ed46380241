// The island house's rooms: the cat eats only once the player has left the corridor, the fish
// tank's catch, the kitchen's switch lock and the writing desk.

#include <gtest/gtest.h>

#include <string>

#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Checks state that passes between the house's rooms: a test sets flags or uses an item, enters a
// room, lets frames or milliseconds pass and reads what is shown, held or current. The fish's
// flags belong to the bowls although other rooms set off the meal, and the switch attempt belongs
// to the lock although the closed cupboard draws it. Entering is therefore a meaningful step,
// since a room reads or changes this shared state as it is built.
const char* const kBowls = "world-island-house-corridor-bowls";
const char* const kLock = "world-island-house-kitchen-cupboard-puzzle";

class IslandHouse : public RoomFixture {
  protected:
    void flip(int index) {
        // The switches share one id and are told apart by their index, counted from 1. An index
        // that no switch has touches nothing.
        for (Prop* s : stage().getProps("switch"))
            if (s->getProperty("index") == Json(index)) {
                // The touch goes straight to the prop without a search for what lies under the
                // pointer, so it reaches switches that a real press could not hit.
                touch(*s, "justPressed");
                touch(*s, "justReleased");
            }
        stepFrames(1);
    }
};

// Which rooms let the cat eat the placed fish.
struct MealCase {
    const char* name;
    const char* room;
    bool placed;
    // The expected value of the bowls' fishEaten flag after entering the room.
    bool eats;
};

void PrintTo(const MealCase& c, std::ostream* os) {
    *os << c.name;
}

class CatMeal : public IslandHouse, public ::testing::WithParamInterface<MealCase> {};

TEST_P(CatMeal, TheFishCountsAsEatenOnceTheRoomIsBuilt) {
    const auto& c = GetParam();
    // Must come before entering, because the meal is decided while the room is being built.
    if (c.placed) setFlag("fishPlaced", true, kBowls);
    enter(c.room);
    EXPECT_EQ(isOn("fishEaten", kBowls), c.eats);
}

// The bedroom and living room let the cat eat, while the stairs and the bowls' own close-up do
// not. The case without a fish shows that entering the bedroom is not enough by itself.
INSTANTIATE_TEST_SUITE_P(
    Rooms, CatMeal,
    ::testing::Values(MealCase{"Bedroom", "world-island-house-bedroom", true, true},
                      MealCase{"LivingRoom", "world-island-house-livingRoom", true, true},
                      MealCase{"BedroomWithoutFish", "world-island-house-bedroom", false, false},
                      MealCase{"Stairs", "world-island-house-corridor-stairs", true, false},
                      MealCase{"Bowls", kBowls, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandHouse, TheSieveCatchesTheFishBetweenCrossingsAndTheTankStaysEmpty) {
    enter("world-island-house-bedroom-fishTank");
    useItemOn("sieve", "tank");
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("fish"));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("sieve"));
    // Six seconds at 60 frames each, time in which another fish could start across.
    stepFrames(6 * 60);
    EXPECT_FALSE(shown("fishSwimmingLeft"));
    EXPECT_FALSE(shown("fishSwimmingRight"));
}

TEST_F(IslandHouse, TheFishCrossesTheTankInTurns) {
    enter("world-island-house-bedroom-fishTank");
    bool left = false, right = false;
    // Runs for up to 40 seconds of frames but stops as soon as both directions have been seen. The
    // two booleans remember a crossing after its fish is hidden again, and each frame also checks
    // that the two are not shown together.
    for (int i = 0; i < 40 * 60 && !(left && right); ++i) {
        stepFrames(1);
        left = left || shown("fishSwimmingLeft");
        right = right || shown("fishSwimmingRight");
        ASSERT_FALSE(shown("fishSwimmingLeft") && shown("fishSwimmingRight"));
    }
    EXPECT_TRUE(left && right);
}

TEST_F(IslandHouse, AWrongSwitchOrderFlipsBackAfterItsPauseAndTheRightOneOpens) {
    enter(kLock);
    flip(1);
    flip(2);
    flip(3);
    flip(4);
    // The fourth flip completes the row, and a wrong one is emptied from the flag at once, while
    // the switches still look flipped.
    EXPECT_EQ(stage().getFlag("currentSequence", kLock), Json::array());
    flip(3);  // refused while the row flips back
    // Opacity 1 is a flipped switch and 0.01 one at rest. Still 1 here means the row has not
    // flipped back yet.
    EXPECT_EQ(alpha("switch", 3), 1);
    waitMs(1500);
    EXPECT_EQ(alpha("switch", 3), 0.01);
    // The right order is 3, 1, 4, 2, split here over two visits to the lock.
    flip(3);
    flip(1);
    // An attempt outlasts the visit.
    enter("world-island-house-kitchen-cupboard");
    // The closed cupboard draws the half-finished attempt from the lock's flag.
    EXPECT_EQ(alpha("switch", 3), 1);
    enter(kLock);
    flip(4);
    flip(2);
    EXPECT_TRUE(isOn("doorUnlocked", "world-island-house-kitchen-cupboard"));
    // The unlocked flag is set at once, but the change to the open cupboard follows after a delay.
    waitMs(600);
    EXPECT_EQ(current(), "world-island-house-kitchen-cupboard-open");
}

// The closed cupboard only shows how the switches were left: nothing there offers to flip them,
// and a press on one reaches the door or nothing.
TEST_F(IslandHouse, TheClosedCupboardsSwitchesAreDrawnOnly) {
    setFlag("currentSequence", Json::array({2}), kLock);
    enter("world-island-house-kitchen-cupboard");
    ASSERT_EQ(stage().getProps("switch").size(), 4u);
    for (Prop* s : stage().getProps("switch")) {
        EXPECT_TRUE(s->isScenery());
        // Takes the switch's own origin into stage coordinates and asks which prop a press there
        // would reach.
        const auto at = s->getVisual()->localToContent(0, 0);
        EXPECT_NE(kivo->theatre->getPrimaryProp(Json{{"x", at.x}, {"y", at.y}}), s);
    }
    // Even a touch delivered directly must leave the attempt at its single entry, 2.
    flip(3);
    EXPECT_EQ(stage().getFlag("currentSequence", kLock), Json::array({2}));
    EXPECT_EQ(alpha("switch", 2), 1);
    EXPECT_EQ(alpha("switch", 3), 0.01);
    EXPECT_EQ(current(), "world-island-house-kitchen-cupboard");
}

TEST_F(IslandHouse, TheDeskIsLockedUntilTheKeyOpensIt) {
    enter("world-island-house-livingRoom-writingDesk");
    press("desk");
    stepFrames(1);
    EXPECT_TRUE(kivo->messages->isVisible());
    EXPECT_EQ(current(), "world-island-house-livingRoom-writingDesk");
    // The key works on the background too, so the player need not aim at the desk. It is used up,
    // and the open desk follows after a delay.
    useItemOn("islandKey", "background");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("islandKey"));
    waitMs(600);
    EXPECT_EQ(current(), "world-island-house-livingRoom-writingDesk-open");
    enter("world-island-house-livingRoom-writingDesk");
    // On a later visit the press leads straight to the open desk, with no key in hand.
    press("desk");
    stepFrames(2);
    EXPECT_EQ(current(), "world-island-house-livingRoom-writingDesk-open");
}

}  // namespace
