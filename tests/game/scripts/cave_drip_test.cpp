// The cave drip's timer belongs to the stage that started it.

#include <gtest/gtest.h>

#include "kivo/libs/time/timer_library.h"
#include "tests/game/scripts/shared_stage.h"

namespace {

using namespace shared_test;

TEST_F(SharedStage, TheDyingStageLeavesTheNextStagesDripTimerRunning) {
    build("cave-a");
    ASSERT_TRUE(Pockle.Timer.get("caveDrip"));
    build("cave-b");
    const auto started = Pockle.Timer.get("caveDrip");
    ASSERT_TRUE(started);
    // The old stage goes in the next update, after the new one was built.
    stepFrames(2);
    EXPECT_EQ(Pockle.Timer.get("caveDrip"), started);
    // Six seconds at most, and the next one is scheduled by the stage that stands.
    stepFrames(6 * 60 + 2);
    EXPECT_TRUE(Pockle.Timer.get("caveDrip"));
    EXPECT_NE(Pockle.Timer.get("caveDrip"), started);
    // The stage that stands takes its own timer with it.
    build("quiet");
    stepFrames(2);
    EXPECT_FALSE(Pockle.Timer.get("caveDrip"));
}

}  // namespace
