/*
 * Drives a VideoPlayer through stepped runtime frames and checks the pictures and events it hands
 * out. The fixture installs both listeners before a clip is loaded and keeps what they report; the
 * tests load a clip, step the runtime and compare those records with the player's own state.
 * Expectations are counted in steps: the ten-picture clip changes picture every 6 steps and ends
 * on the 60th after play.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using engine::video::VideoPlayer;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

const engine::files::Path kMedia = engine::files::Path(SKELMIRA_FIXTURES) / "media";

class VideoPlayback : public ::testing::Test {
  protected:
    // The listeners have to be in place before load, which hands over the first picture at once.
    // The 0 passed to setenv keeps an audio driver already set in the environment.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        player.setListener([this](const Json& e) { events.push_back(e["phase"].get<std::string>()); });
        player.setFrameListener([this](const std::vector<std::uint8_t>& rgba, int w, int h) {
            ++pictures;
            lastSize = {w, h};
            // Red byte of the pixel at x 10, y 6, with four bytes to a pixel: at width 40 the
            // index is (6 * 40 + 10) * 4 = 1000. An empty picture records -1, which no byte can
            // equal.
            lastRed = rgba.empty() ? -1 : rgba[(6 * w + 10) * 4];
        });
    }
    TempDirs dirs;
    VideoPlayer player;
    std::vector<std::string> events;
    int pictures = 0;
    std::pair<int, int> lastSize{0, 0};
    int lastRed = -1;
};

}  // namespace

TEST_F(VideoPlayback, ReadyComesAtTheNextFrame) {
    ASSERT_TRUE(player.load(kMedia / "clip-444.ogv"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pictures, 1) << "the first frame is handed over on load";
    EXPECT_EQ(lastSize, (std::pair<int, int>{40, 24}));
    engine::runtime().step();
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
}

TEST_F(VideoPlayback, EndsAfterItsLengthInSteppedFrames) {
    ASSERT_TRUE(player.load(kMedia / "clip-444.ogv"));
    // These steps deliver ready but use up none of the clip: the 60 steps to the end count from
    // play.
    stepFrames(3);
    ASSERT_TRUE(player.play());
    // Ten frames at 10 fps: one second, 60 runtime frames.
    stepFrames(59);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    // 59 steps at 6 to a picture give index 59 / 6 = 9, the last one. One picture from load and
    // nine changes make ten.
    EXPECT_EQ(player.decoder().frameIndex(), 9);
    EXPECT_EQ(pictures, 10);
    EXPECT_TRUE(player.isPlaying());
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "ended"}));
    EXPECT_TRUE(player.hasEnded());
    EXPECT_FALSE(player.isPlaying());
    stepFrames(30);
    EXPECT_EQ(events.size(), 2u) << "ended is sent once";
}

TEST_F(VideoPlayback, PictureChangesEverySixFrames) {
    ASSERT_TRUE(player.load(kMedia / "clip-444.ogv"));
    ASSERT_TRUE(player.play());
    std::vector<int> changes;
    // Read after load and play, so the picture handed over on load does not count as a change.
    int before = pictures;
    for (int f = 1; f <= 30; ++f) {
        engine::runtime().step();
        if (pictures != before) changes.push_back(f);
        before = pictures;
    }
    EXPECT_EQ(changes, (std::vector<int>{6, 12, 18, 24, 30}));
    EXPECT_NEAR(lastRed, 200, 14) << "frame 5 shows the first colour again";
}

TEST_F(VideoPlayback, PauseHoldsThePictureAndResumeGoesOnWithoutAJump) {
    ASSERT_TRUE(player.load(kMedia / "clip-444.ogv"));
    ASSERT_TRUE(player.play());
    stepFrames(20);
    EXPECT_EQ(player.decoder().frameIndex(), 3);
    player.pause();
    // Twice the clip's length, so a clock still running during the pause would reach the end. The
    // 20 steps before it and the 40 after resume add up to the usual 60.
    stepFrames(120);
    EXPECT_EQ(player.decoder().frameIndex(), 3);
    EXPECT_FALSE(player.hasEnded());
    player.resume();
    stepFrames(39);
    EXPECT_FALSE(player.hasEnded());
    stepFrames(1);
    EXPECT_TRUE(player.hasEnded());
}

TEST_F(VideoPlayback, StopEndsWithoutEndedAndSeekGoesBackToTheStart) {
    ASSERT_TRUE(player.load(kMedia / "clip-444.ogv"));
    ASSERT_TRUE(player.play());
    stepFrames(30);
    // Stopping leaves the decoder on picture 30 / 6 = 5 and sends no event; going back to the
    // start takes a seek, whereas play after a natural end rewinds by itself.
    player.stop();
    stepFrames(100);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    EXPECT_EQ(player.decoder().frameIndex(), 5);
    ASSERT_TRUE(player.seekToStart());
    EXPECT_EQ(player.decoder().frameIndex(), 0);
    ASSERT_TRUE(player.play());
    stepFrames(60);
    EXPECT_TRUE(player.hasEnded());
    ASSERT_TRUE(player.play()) << "playing after the end starts again";
    EXPECT_EQ(player.decoder().frameIndex(), 0);
}

TEST_F(VideoPlayback, AFileCutShortSendsEndedEarly) {
    ASSERT_TRUE(player.load(kMedia / "clip-truncated.ogv"));
    ASSERT_TRUE(player.play());
    int frames = 0;
    // The limit of 200 keeps the loop finite should the end never come.
    while (!player.hasEnded() && frames < 200) {
        engine::runtime().step();
        ++frames;
    }
    EXPECT_TRUE(player.hasEnded());
    EXPECT_LT(frames, 60);
    EXPECT_EQ(events.back(), "ended");
}

TEST_F(VideoPlayback, TheSoundTrackFollowsThePicture) {
    auto& mixer = engine::audio::instance();
    ASSERT_TRUE(player.load(kMedia / "clip-420.ogv", true, 5));
    EXPECT_TRUE(player.hasSoundTrack());
    ASSERT_TRUE(player.play());
    EXPECT_EQ(player.audioChannel(), 5);
    EXPECT_TRUE(mixer.isChannelActive(5));
    player.pause();
    EXPECT_TRUE(mixer.isChannelPaused(5));
    player.resume();
    EXPECT_TRUE(mixer.isChannelPlaying(5));
    player.stop();
    EXPECT_FALSE(mixer.isChannelActive(5));
    // Channel 0 means that no sound is playing, here after stop and below for a clip loaded
    // without audio.
    EXPECT_EQ(player.audioChannel(), 0);
}

TEST_F(VideoPlayback, WithoutAudioTheTrackIsLeftOut) {
    ASSERT_TRUE(player.load(kMedia / "clip-420.ogv", false));
    EXPECT_FALSE(player.hasSoundTrack());
    ASSERT_TRUE(player.play());
    EXPECT_EQ(player.audioChannel(), 0);
}

TEST_F(VideoPlayback, AnUnreadableFileLeavesAnEmptyPlayer) {
    PrintCapture capture;
    EXPECT_FALSE(player.load(kMedia / "not-video.ogv"));
    EXPECT_EQ(capture.lines().size(), 1u);
    // After a failed load the controls can still be called: play and seekToStart return false, and
    // no event follows, not even ready.
    EXPECT_FALSE(player.play());
    player.pause();
    player.resume();
    player.stop();
    EXPECT_FALSE(player.seekToStart());
    stepFrames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pictures, 0);
}
