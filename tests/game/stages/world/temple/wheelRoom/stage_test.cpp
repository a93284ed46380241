// The wheel room: the stone wheel goes back on whatever it is used on and stays back.

#include <gtest/gtest.h>

#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;

const char* const kWheelRoom = "world-temple-wheelRoom";

class TempleWheelRoom : public RoomFixture {};

TEST_F(TempleWheelRoom, TheWheelGoesBackOnAnyPropAndStaysBack) {
    enter(kWheelRoom);
    EXPECT_TRUE(shown("missingWheel"));
    EXPECT_FALSE(shown("rightWheel"));
    EXPECT_FALSE(useItemOn("spear", "missingWheel"));
    EXPECT_TRUE(useItemOn("stoneWheel", "background"));
    EXPECT_TRUE(isOn("wheelReplaced", kWheelRoom));
    EXPECT_FALSE(held("stoneWheel"));
    EXPECT_FALSE(shown("missingWheel"));
    EXPECT_TRUE(shown("rightWheel"));
    enter("world-temple-stairs");
    enter(kWheelRoom);
    EXPECT_FALSE(shown("missingWheel"));
    EXPECT_TRUE(shown("rightWheel"));
}

}  // namespace
