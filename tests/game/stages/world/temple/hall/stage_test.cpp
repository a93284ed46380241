// The temple hall: the empty sack filled at the sand, the sand shown taken for good, and the left
// door to the hieroglyph room as it stands.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kHall = "world-temple-hall";

class TempleHall : public RoomFixture {};

// One use on the sand swaps the two sacks in the inventory and brings up the sandRemoved prop in
// the same visit, with no second entry needed.
TEST_F(TempleHall, TheEmptySackIsFilledAtTheSandAndTheSandStaysTaken) {
    enter(kHall);
    EXPECT_FALSE(shown("sandRemoved"));
    kivo->inventory->pickupItem("emptySack", true);
    use("emptySack", "sand");
    EXPECT_TRUE(held("fullSack"));
    EXPECT_FALSE(held("emptySack"));
    EXPECT_TRUE(shown("sandRemoved"));
    // The full sack ends on the pillar of room two; the hall still shows its sand dug out.
    kivo->inventory->dropItem("fullSack");
    // Going to another room and back enters the hall afresh with neither sack held, so the dug-out
    // sand cannot depend on the full sack still being in the inventory.
    enter("world-temple-entrance");
    enter(kHall);
    EXPECT_TRUE(shown("sandRemoved"));
}

// The sack arrives straight in the inventory and nothing is used on the sand, so the room has to
// notice the pickup itself; two frames are allowed for that.
TEST_F(TempleHall, AFullSackPickedUpWhileTheHallStandsShowsTheSandTaken) {
    enter(kHall);
    kivo->inventory->pickupItem("fullSack", true);
    stepFrames(2);
    EXPECT_TRUE(shown("sandRemoved"));
}

struct HallUse {
    const char* item;
    const char* prop;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// HallUse; without it a failing case would be printed as raw bytes.
void PrintTo(const HallUse& u, std::ostream* os) {
    *os << u.item << " on " << u.prop;
}

class TempleHallRefuses : public TempleHall, public ::testing::WithParamInterface<HallUse> {};

TEST_P(TempleHallRefuses, OtherUsesAreNotConsumed) {
    enter(kHall);
    EXPECT_FALSE(useItemOn(GetParam().item, GetParam().prop));
    EXPECT_TRUE(held(GetParam().item));
    EXPECT_FALSE(held("fullSack"));
    EXPECT_FALSE(shown("sandRemoved"));
}

// The first two cases pair the right item with a wrong prop, the last the right prop with a wrong
// item.
INSTANTIATE_TEST_SUITE_P(Uses, TempleHallRefuses,
                         ::testing::Values(HallUse{"emptySack", "leftDoor"}, HallUse{"emptySack", "stairs"},
                                           HallUse{"staff", "sand"}));

TEST_F(TempleHall, TheLeftDoorLeadsToTheHieroglyphRoomAsTheStaffLeftIt) {
    enter(kHall);
    tap("leftDoor");
    EXPECT_EQ(current(), "world-temple-hieroglyphRoom");
    // The flag is stored under the hieroglyph room's name, not the hall's, and the hall's door
    // picks its target by it: unset leads to the plain room, true to the staff room.
    setFlag("staffPlaced", true, "world-temple-hieroglyphRoom");
    enter(kHall);
    tap("leftDoor");
    EXPECT_EQ(current(), "world-temple-hieroglyphRoom-staff");
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_EQ(current(), kHall);
}

TEST_F(TempleHall, LeadsBackToTheEntranceAndOnToTheStairsAndTheWheelRoom) {
    enter(kHall);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-temple-entrance"));
    EXPECT_EQ(prop("stairs")->params()["stage"], Json("world-temple-stairs"));
    EXPECT_EQ(prop("wheelRoom")->params()["stage"], Json("world-temple-wheelRoom"));
}

}  // namespace
