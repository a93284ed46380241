// The mirror's buttons each flash an arrow for three seconds, one at a time.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Presses the mirror's arrow buttons and reads each arrow's alpha as time is stepped: a press
// during another arrow's flash has no effect and must be made again afterwards. The second test
// walks from the bathroom to the mirror and back out to the room.
class Mirror : public MotelTest {};

TEST_F(Mirror, AButtonFlashesItsArrowAndOthersWaitTillItIsOver) {
    enter("city2-motel-room-toilet-mirror");
    ASSERT_TRUE(tapOn("prop button[direction=up]"));
    waitMs(600);
    EXPECT_EQ(alphaOf("up"), 1);
    ASSERT_TRUE(tapOn("prop button[direction=left]"));
    waitMs(600);
    EXPECT_EQ(alphaOf("left"), 0.01) << "ignored during a flash";
    // About 3200 ms after the first press, just past its flash.
    waitMs(2000);
    EXPECT_EQ(alphaOf("up"), 0.01);
    ASSERT_TRUE(tapOn("prop button[direction=left]"));
    waitMs(600);
    EXPECT_EQ(alphaOf("left"), 1);
}

TEST_F(Mirror, TheBathroomAndTheMirrorLeadBackToTheRoom) {
    enter("city2-motel-room-toilet");
    ASSERT_TRUE(tapOn("prop mirror"));
    ASSERT_TRUE(tapOn("hud back"));
    EXPECT_EQ(stageName(), "city2-motel-room-toilet");
    ASSERT_TRUE(tapOn("prop room"));
    EXPECT_EQ(stageName(), "city2-motel-room");
}

}  // namespace
