// The slider box played through injected drags on the real definition.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/display/display.h"
#include "kivo/core/flags.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

namespace {

using room_play::RoomTest;

// Drags the sliders of the box by script lines and reads back where they settle. Positions are
// measured by offset() from the content centre, so the expected rests do not depend on the screen
// size. One group of cases covers the snapping of a single slider; the last test covers the code,
// the lock after solving and the fresh start on each visit.
const char* const kBox = "city1-bridge-room-sliderBox";

// The slider's offset from the content centre, as the rests are given.
double offset(std::size_t n) {
    // Sliders count from 1. A slider at 330 with the centre at 300 gives 30, and positive offsets
    // lie below the centre.
    return kivo->theatre->getCurrentStage()->getProps("slider").at(n - 1)->getY() -
           engine::display::Display::current().contentCenterY();
}

struct Snap {
    std::string name;
    // Vertical drag from the middle rest, positive downwards: 20 is 10 away from the rest at 30
    // but 20 from 0, so it settles at 30.
    double dy;
    // Compared exactly, so the slider has to land on the rest itself, not near it.
    double rest;
};

std::ostream& operator<<(std::ostream& out, const Snap& c) {
    return out << c.name;
}

class SliderSnap : public RoomTest, public ::testing::WithParamInterface<Snap> {};

TEST_P(SliderSnap, AReleasedSliderGoesToTheNearestRest) {
    enter(kBox);
    ASSERT_EQ(offset(2), 0);
    ASSERT_TRUE(play("drag prop slider#2 by 0," + std::to_string(GetParam().dy) + "\nwait 10\n"));
    EXPECT_EQ(offset(2), GetParam().rest);
    EXPECT_EQ(offset(1), 0) << "the others stay";
}

// Rests at -60, -30, 0, 30 and 60; halfway goes to the upper one, the first in the list.
INSTANTIATE_TEST_SUITE_P(Drags, SliderSnap,
                         ::testing::Values(Snap{"NotMoved", 0, 0}, Snap{"NearTheNextRestDown", 20, 30},
                                           Snap{"HalfwayDown", 15, 0}, Snap{"HalfwayUp", -15, -30},
                                           Snap{"OneRestUp", -30, -30}, Snap{"PastTheTop", -100, -60},
                                           Snap{"PastTheBottom", 100, 60}),
                         [](const ::testing::TestParamInfo<Snap>& info) { return info.param.name; });

TEST_F(RoomTest, TheSliderCodeOpensTheBoxAndEveryVisitStartsInTheMiddle) {
    setFlag("city1-bridge-room", "introTextSeen", true);
    enter(kBox);
    // Both sliders are put on their correct rests, so the zero offsets after coming back show that
    // even right positions are not kept.
    ASSERT_TRUE(play("drag prop slider#1 by 0,-60\ndrag prop slider#2 by 0,30\n"));
    enter("city1-bridge-room");
    enter(kBox);
    for (std::size_t n = 1; n <= 6; ++n) EXPECT_EQ(offset(n), 0) << n;
    // Code 1 4 2 5 3 1: slider 5 stays at rest 3.
    ASSERT_TRUE(
        play("drag prop slider#1 by 0,-60\ndrag prop slider#2 by 0,30\ndrag prop slider#3 by 0,-30\n"
             "drag prop slider#4 by 0,60\ndrag prop slider#6 by 0,-60\n"));
    // Rests are numbered from the top, -60 being 1 and 60 being 5: the drag by 30 sets slider 2 to
    // 4, and the one by -30 sets slider 3 to 2.
    EXPECT_EQ(flag(kBox, "boxUnlocked"), Json(true));
    ASSERT_TRUE(play("drag prop slider#5 by 0,60 in 5\n"));
    EXPECT_EQ(offset(5), 0) << "solved: no more drags";
    ASSERT_TRUE(play("wait stage city1-bridge-room-sliderBox-open max 60\n"));
}

}  // namespace
