// The aeroplane's loop, its sound's volume by stage and the listening that belongs to a stage.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/audio/audio_library.h"
#include "tests/game/scripts/shared_stage.h"

namespace {

using namespace shared_test;

constexpr const char* kSound = "hangar-flyby";

class Flyby : public SharedStage {
  protected:
    void SetUp() override {
        SharedStage::SetUp();
        // The effects volume belongs to the audio library and outlives the stage, so it is kept
        // here and put back after each test.
        _sfx = Pockle.Audio.getVolume("sfx").value_or(1);
    }
    void TearDown() override {
        Pockle.Audio.setVolume(_sfx, "sfx");
        // The handle factor is library state too: a 0.25 left by the lower room would otherwise
        // make the sound quiet in later tests.
        Pockle.Audio.setHandleVolume(kSound, 1);
        SharedStage::TearDown();
    }
    // Worked out on each call, because the content centre comes from the current display.
    static double startX() { return engine::display::Display::current().contentCenterX() - 2500; }
    double _sfx = 1;
};

TEST_F(Flyby, ThePlaneCrossesOnA723FrameLoopAndJumpsBackWithItsSoundRestarted) {
    build("city2-hangar-outside");
    Prop* plane = prop("flyingPlane");
    ASSERT_TRUE(plane);
    EXPECT_DOUBLE_EQ(plane->getVisual()->x, startX());
    EXPECT_DOUBLE_EQ(plane->getVisual()->y, -450);
    EXPECT_TRUE(kivo->audio->isPlaying(kSound));
    // 722 updates bring the plane to the far end of the loop; the 723rd puts it back at the start.
    stepFrames(722);
    const double far = plane->getVisual()->x;
    EXPECT_GT(far, startX() + 3000);
    // Stopped by hand, so that a playing sound after the next frame can only come from the restart
    // at the wrap.
    kivo->audio->stop(kSound);
    stepFrames(1);
    EXPECT_DOUBLE_EQ(plane->getVisual()->x, startX());
    EXPECT_TRUE(kivo->audio->isPlaying(kSound));
}

TEST_F(Flyby, TheLoopFrameCarriesOverToTheNextStage) {
    build("city2-hangar-outside");
    // 300 frames here and 5 on the quiet stage stay far below 723, so the loop cannot wrap and a
    // larger x does mean a later frame.
    stepFrames(300);
    const double x = prop("flyingPlane")->getVisual()->x;
    build("quiet");
    stepFrames(5);
    build("city2-hangar-outside");
    // Placed where the loop has got to, a few frames on from where it left.
    EXPECT_GT(prop("flyingPlane")->getVisual()->x, x);
}

// The handle factor is the stage's own: the audio multiplies it by the effects volume itself.
TEST_F(Flyby, TheSoundTakesTheStageFactorOnceAtWhateverEffectsVolume) {
    // Half volume makes a factor applied twice visible: the handle must read 0.25 and the channel
    // 0.5 * 0.25 = 0.125. Several frames are checked because an update that multiplied again would
    // drift away from these.
    Pockle.Audio.setVolume(0.5, "sfx");
    build("city2-hangar-lowerRoom");
    EXPECT_TRUE(kivo->audio->isPlaying(kSound));
    for (int f = 0; f < 5; ++f) {
        stepFrames(1);
        EXPECT_DOUBLE_EQ(Pockle.Audio.getHandleVolume(kSound).value_or(-1), 0.25) << "frame " << f;
        const auto channel = Pockle.Audio.getChannel(kSound);
        ASSERT_TRUE(channel);
        EXPECT_NEAR(Pockle.Audio.getVolume(*channel).value_or(-1), 0.5 * 0.25, 1e-9);
    }
}

TEST_F(Flyby, AStageWithoutPlaneOrVolumeIsQuietAndStaysQuietAfterTheWrap) {
    build("city2-hangar-outside");
    EXPECT_TRUE(kivo->audio->isPlaying(kSound));
    build("quiet");
    EXPECT_FALSE(kivo->audio->isPlaying(kSound));
    // 730 frames go past the 723 of a whole loop, so the wrap happens on this stage and must not
    // start the sound.
    stepFrames(730);
    EXPECT_FALSE(kivo->audio->isPlaying(kSound));
}

TEST_F(Flyby, TheOldStagesDestroyLeavesTheNewBuildListening) {
    build("city2-hangar-outside");
    build("city2-hangar-lowerRoom");
    // The first stage is destroyed now, after the second one began listening.
    stepFrames(2);
    ASSERT_TRUE(kivo->audio->isPlaying(kSound));
    // If the first stage's destruction had taken away the second one's listener, this event would
    // go unheard and the sound would play on.
    engine::runtime().events().dispatchEvent(Json{{"name", "locationChanged"}, {"id", "motel"}});
    EXPECT_FALSE(kivo->audio->isPlaying(kSound));
}

TEST_F(Flyby, TheSoundStopsOnLeavingTheHangarTheWorldAreaAndTheChapterCard) {
    const Json events[] = {
        Json{{"name", "locationChanged"}, {"id", "house"}}, Json{{"name", "areaChanged"}, {"id", "world"}},
        Json{{"name", "kivo"}, {"type", "stage"}, {"phase", "loaded"}, {"stage", "newChapter"}}};
    const Json harmless[] = {Json{{"name", "locationChanged"}, {"id", "hangar"}},
                             Json{{"name", "areaChanged"}, {"id", "city2"}}};
    build("city2-hangar-outside");
    // These name the hangar itself and its own area. They go first, on a sound that nothing has
    // stopped yet.
    for (const auto& e : harmless) {
        engine::runtime().events().dispatchEvent(e);
        EXPECT_TRUE(kivo->audio->isPlaying(kSound)) << e.dump();
    }
    for (const auto& e : events) {
        ASSERT_TRUE(kivo->audio->isPlaying(kSound)) << e.dump();
        engine::runtime().events().dispatchEvent(e);
        EXPECT_FALSE(kivo->audio->isPlaying(kSound)) << e.dump();
        // Started again by hand, so that each event is tried on a playing sound and not on the
        // silence left by the one before.
        kivo->audio->play(kSound);
    }
}

}  // namespace
