// The half-second blinkers: the bedroom light and the van alarm, whose beat carries over from
// one stage to the next.

#include <gtest/gtest.h>

#include "tests/game/scripts/shared_stage.h"

namespace {

using namespace shared_test;

TEST_F(SharedStage, TheBedroomLightBlinksEveryHalfSecondInPhaseAcrossStages) {
    build("bedroom-a");
    EXPECT_FALSE(visualShown("blueLight"));
    stepFrames(29);
    EXPECT_FALSE(visualShown("blueLight"));
    stepFrames(1);
    EXPECT_TRUE(visualShown("blueLight"));
    stepFrames(20);
    // The next stage starts dark but keeps the count: ten frames on, the light turns on again
    // only at the next whole beat.
    build("bedroom-b");
    EXPECT_FALSE(visualShown("blueLight"));
    stepFrames(9);
    EXPECT_FALSE(visualShown("blueLight"));
    stepFrames(1);
    EXPECT_TRUE(visualShown("blueLight"));
    stepFrames(30);
    EXPECT_FALSE(visualShown("blueLight"));
}

TEST_F(SharedStage, TheVanAlarmSoundsWithTheLightsUntilStoppedAndTheLightsBlinkOn) {
    build("street-a");
    stepFrames(30);
    EXPECT_TRUE(visualShown("vanLights"));
    EXPECT_TRUE(kivo->audio->isPlaying("street-carAlarm-quiet"));
    kivo->flags->set("game-stages-city1-aparment-street-alarmStopped", true);
    stepFrames(1);
    EXPECT_FALSE(kivo->audio->isPlaying("street-carAlarm-quiet"));
    build("street-b");
    for (int beat = 0; beat < 4; ++beat) {
        const bool before = visualShown("vanLights");
        stepFrames(30);
        EXPECT_NE(visualShown("vanLights"), before) << "beat " << beat;
        EXPECT_FALSE(kivo->audio->isPlaying("street-carAlarm-quiet")) << "beat " << beat;
    }
}

}  // namespace
