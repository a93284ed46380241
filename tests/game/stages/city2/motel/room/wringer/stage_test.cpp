// The wringer rolls the dough once; the rolled dough stays there and in the room.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Uses two items on the wringer: the glue is kept, while the dough is used up, sets doughRolled
// and starts animation1, which gives way to animation2 about half a second later.
const char* const kWringer = "city2-motel-room-wringer";

class Wringer : public MotelTest {};

TEST_F(Wringer, TheDoughGoesThroughAndIsUsedUp) {
    hold("dough");
    hold("glue");
    enter(kWringer);
    EXPECT_FALSE(shown("animation2"));
    ASSERT_TRUE(use("glue", "prop surface"));
    EXPECT_TRUE(held("glue"));
    ASSERT_TRUE(use("dough", "prop surface"));
    EXPECT_FALSE(held("dough"));
    EXPECT_EQ(flag(kWringer, "doughRolled"), true);
    EXPECT_TRUE(shown("animation1"));
    waitMs(520);
    EXPECT_FALSE(shown("animation1"));
    EXPECT_TRUE(shown("animation2"));
    // A new build shows the rolled dough from the flag, without playing the first animation again.
    enter(kWringer);
    EXPECT_TRUE(shown("animation2"));
    EXPECT_FALSE(shown("animation1"));
}

}  // namespace
