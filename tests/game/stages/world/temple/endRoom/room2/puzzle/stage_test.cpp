// Room two's weighted pillar: the first visit writes the weight, lifting it shuts the door and
// takes the room's back action, a weight put back (the one lifted next) or the full sack opens
// it, the empty sack is refused, and a loaded pillar takes nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Moves weights and sacks on and off the pillar in its close-up, then compares what the close-up
// and the room each show. Both stages work from flags kept under the room's name, one for the kind
// of load and one for which weight it is. The door and the way back follow the load, so tests lift
// first, change the load and then enter the room again to see the effect there.
const char* const kRoom = "world-temple-endRoom-room2";
const char* const kPillar = "world-temple-endRoom-room2-puzzle";

class TempleRoom2Pillar : public RoomFixture {
  protected:
    static Json onPillar() { return flag("itemOnPillar", kRoom); }
    static Animation& door() { return *dynamic_cast<Animation*>(prop("doorAnim")); }
    static std::optional<std::string> back() { return kivo->theatre->getPreviousStageName(); }
    void lift() {
        tap("weight");
        // Lets the door finish closing, so later checks see it at rest on its last picture.
        stepFrames(40);
    }
};

TEST_F(TempleRoom2Pillar, TheFirstVisitToEitherStageWritesTheWeight) {
    for (const char* first : {kRoom, kPillar}) {
        SCOPED_TRACE(first);
        // Without the reset the second pass would find the weight already written by the first and
        // would not be a first visit.
        kivo->flags->reset();
        enter(first);
        EXPECT_EQ(onPillar(), Json("weight"));
        EXPECT_TRUE(shown("weight"));
        EXPECT_FALSE(shown("sandBag"));
        EXPECT_FALSE(shown("doorClosed"));
    }
}

TEST_F(TempleRoom2Pillar, LiftingTheWeightShutsThePlayerIn) {
    enter(kPillar);
    EXPECT_FALSE(shown("doorAnim"));
    lift();
    EXPECT_TRUE(held("weight3"));
    // An emptied pillar holds the word none and not a missing value, which keeps it apart from one
    // not yet visited, where the weight is still to be written.
    EXPECT_EQ(onPillar(), Json("none"));
    EXPECT_FALSE(shown("weight"));
    EXPECT_TRUE(shown("doorAnim"));
    EXPECT_TRUE(door().isPaused());  // ground shut, on its last picture
    EXPECT_EQ(back(), std::optional<std::string>(kRoom));

    enter(kRoom);
    EXPECT_TRUE(shown("doorClosed"));
    // The room itself has no way back while the door is shut, whereas the close-up still leads
    // back to the room.
    EXPECT_EQ(back(), std::nullopt);
    enter(kPillar);
    EXPECT_TRUE(shown("doorAnim"));
    EXPECT_EQ(door().getFrame(), door().countFrames());
}

TEST_F(TempleRoom2Pillar, AWeightPutBackOpensTheDoorAndIsTheOneLiftedNext) {
    enter(kPillar);
    lift();
    // Weight3 was lifted but weight2 is put back, so the pillar has to remember which one it
    // carries.
    EXPECT_TRUE(useItemOn("weight2", "background"));
    EXPECT_FALSE(held("weight2"));
    EXPECT_EQ(onPillar(), Json("weight"));
    EXPECT_EQ(flag("weightOnPillar", kRoom), Json("weight2"));
    EXPECT_TRUE(shown("weight"));
    EXPECT_FALSE(shown("doorAnim"));
    EXPECT_FALSE(useItemOn("weight3", "pillar"));  // loaded: nothing taken
    EXPECT_TRUE(held("weight3"));
    // Empties the hands so that the weight found afterwards must come from this lift.
    kivo->inventory->dropAllItems(true);
    lift();
    EXPECT_TRUE(held("weight2"));
    EXPECT_FALSE(held("weight3"));
    // The remembered weight is cleared on lifting; a stale value could name the wrong one later.
    EXPECT_TRUE(flag("weightOnPillar", kRoom).is_null());
    enter(kRoom);
    EXPECT_TRUE(shown("doorClosed"));
}

TEST_F(TempleRoom2Pillar, TheFullSackStaysOnThePillarAndTheEmptyOneIsTooLight) {
    enter(kPillar);
    lift();
    // The use counts as handled because it gets a remark, although the sack stays in hand and the
    // pillar empty. The goggles below are not handled at all and return false.
    EXPECT_TRUE(useItemOn("emptySack", "pillar"));
    EXPECT_TRUE(said("|Nice idea but it's too light|"));
    EXPECT_TRUE(held("emptySack"));
    EXPECT_EQ(onPillar(), Json("none"));
    EXPECT_FALSE(useItemOn("goggles", "pillar"));
    EXPECT_TRUE(useItemOn("fullSack", "pillar"));
    EXPECT_FALSE(held("fullSack"));
    EXPECT_EQ(onPillar(), Json("sandBag"));
    EXPECT_TRUE(shown("sandBag"));
    EXPECT_FALSE(shown("weight"));
    EXPECT_FALSE(shown("doorAnim"));
    // The sack replaces the weight on the pillar, so the lifted weight stays with the player and
    // the door is open all the same.
    EXPECT_TRUE(held("weight3"));

    enter(kRoom);
    EXPECT_FALSE(shown("doorClosed"));
    EXPECT_TRUE(shown("sandBag"));
    // With the door open the room's way back returns, leading to the two doors.
    EXPECT_EQ(back(), std::optional<std::string>("world-temple-twoDoors"));
}

}  // namespace
