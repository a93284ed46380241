// The hieroglyph room: the staff set on the stone in the sunlight, the remarks where it does not
// belong, the staff room's curtain and the wall views.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kRoom = "world-temple-hieroglyphRoom";
const char* const kStaffRoom = "world-temple-hieroglyphRoom-staff";

class TempleHieroglyphRoom : public RoomFixture {};

TEST_F(TempleHieroglyphRoom, TheStaffOnTheStoneChangesTheRoom) {
    enter(kRoom);
    kivo->inventory->pickupItem("staff", true);
    use("staff", "stone");
    EXPECT_EQ(current(), kStaffRoom);
    // The room has already changed to the staff room here, while the flag stays under the plain
    // room's name, so that name has to be passed.
    EXPECT_TRUE(isOn("staffPlaced", kRoom));
    EXPECT_FALSE(held("staff"));
    EXPECT_TRUE(kivo->audio->isPlaying("temple-magic"));
}

// An empty text means that no remark is checked for that prop; the case still demands that the
// staff is kept and the room unchanged.
struct Remark {
    const char* prop;
    const char* text;
};

void PrintTo(const Remark& r, std::ostream* os) {
    *os << r.prop;
}

class TempleHieroglyphRoomRemark : public TempleHieroglyphRoom,
                                   public ::testing::WithParamInterface<Remark> {};

TEST_P(TempleHieroglyphRoomRemark, TheStaffStaysWhereItDoesNotBelong) {
    enter(kRoom);
    EXPECT_FALSE(useItemOn("staff", GetParam().prop));
    if (*GetParam().text) {
        EXPECT_TRUE(said(GetParam().text));
    }
    EXPECT_TRUE(held("staff"));
    EXPECT_EQ(current(), kRoom);
    // Null is stricter than false: a refused use must not write the flag at all.
    EXPECT_TRUE(stage().getFlag("staffPlaced").is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Places, TempleHieroglyphRoomRemark,
    ::testing::Values(
        Remark{"wall",
               "|If I hold it here the sunlight won't hit it and I get the feeling that's important here.|"},
        Remark{"sunlight", "|The sunlight seems to affect the staff but it's not quite right.|"},
        Remark{"wallView", ""}, Remark{"background", ""}));

// The stone is the right place, so the item alone decides the refusal here.
TEST_F(TempleHieroglyphRoom, OtherItemsOnTheStoneAreNotConsumed) {
    enter(kRoom);
    EXPECT_FALSE(useItemOn("ladder", "stone"));
    EXPECT_TRUE(held("ladder"));
    EXPECT_EQ(current(), kRoom);
}

// The plain room is entered in between, so the second visit sets the staff room up again and shows
// that the taken curtain does not come back.
TEST_F(TempleHieroglyphRoom, TheStaffRoomHoldsTheCurtainOnce) {
    enter(kStaffRoom);
    tap("curtain");
    EXPECT_TRUE(held("curtain"));
    enter(kRoom);
    enter(kStaffRoom);
    EXPECT_FALSE(shown("curtain"));
}

// Each wall view goes back to the room it was seen from.
TEST_F(TempleHieroglyphRoom, TheWallViewsGoBackToTheirRooms) {
    // The link to the view has a different prop name in each room, wallView in the plain one and
    // wall in the staff one, so each tuple carries room, link and view together.
    for (const auto& [room, link, view] :
         {std::tuple{kRoom, "wallView", "world-temple-hieroglyphRoom-wall"},
          std::tuple{kStaffRoom, "wall", "world-temple-hieroglyphRoom-staff-wall"}}) {
        enter(room);
        tap(link);
        EXPECT_EQ(current(), view);
        kivo->theatre->goToPreviousStage();
        stepFrames(2);
        EXPECT_EQ(current(), room);
        // Coming back from the close view must not make that view the room's way back, which still
        // has to be the hall.
        EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-temple-hall"));
    }
}

}  // namespace
