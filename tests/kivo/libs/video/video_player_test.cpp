/*
 * Plays short clips through Pockle.Video players on the runtime's stepped clock and checks how
 * they end, pause, draw, sound and fail. A player goes through scaffold, then play, then a stop
 * that comes from the caller, the given duration or the end of the clip. Stopping ends playback at
 * once, but the decoder and picture are released and the callback runs only 100 ms later, so tests
 * keep stepping after a stop. The fixture records what the callback was told and when.
 */
#include "kivo/libs/video/video_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/video/video_library.h"
#include "tests/support/temp_dirs.h"

namespace {

constexpr const char* kClip = "tests/fixtures/media/clip-420.ogv";  // ten frames at 10 fps: 1 s
constexpr const char* kTone = "tests/fixtures/media/tone-3s.wav";

// Steps enough frames to cover the given time, rounding a partial frame up. If a frame lasts 16
// 2/3 ms, 20 ms is 1.2 frames, plus 0.999 is 2.199, so two steps run.
void stepMs(double ms) {
    for (int i = 0; i < static_cast<int>(ms / engine::Runtime::kFrameMs + 0.999); ++i)
        engine::runtime().step();
}

class Video : public ::testing::Test {
  protected:
    // Opens the audio engine with 32 channels before each test, so channel numbers and counts can
    // be checked without audible output.
    void SetUp() override { engine::audio::instance().openSilent(32); }

    // Makes a player for the one-second clip, with the picture at (10, 20) and 160 by 96 in size.
    // Its callback captures the fixture and records each ending along with the runtime time, so
    // repeated callbacks show up as extra entries.
    std::shared_ptr<pockle::VideoPlayer> scaffolded(std::optional<double> durationSeconds = std::nullopt) {
        auto player = Pockle.Video.create();
        EXPECT_TRUE(player->scaffold(10, 20, 160, 96, kClip, durationSeconds, [this](bool watched) {
            endings.push_back(watched);
            endedAtMs = engine::runtime().timeMs();
        }));
        return player;
    }

    // Gives -1 once the player has been released, because info is then empty; that keeps it apart
    // from a clip still at 0.
    double elapsed(const pockle::VideoPlayer& p) const { return p.info().value("elapsed", -1.0); }

    testing_support::TempDirs dirs;
    std::vector<bool> endings;
    double endedAtMs = -1;
};

}  // namespace

// --- ending -----------------------------------------------------------------------------------

TEST_F(Video, AVideoWatchedToItsEndCallsBackOnceWithTrue) {
    auto p = scaffolded();
    p->play();
    EXPECT_TRUE(p->isPlaying());
    const double start = engine::runtime().timeMs();
    stepMs(3000);
    EXPECT_EQ(endings, std::vector<bool>{true});
    EXPECT_FALSE(p->isPlaying());
    // The clip's 1000 ms plus the 100 ms between stop and callback, with three frames of tolerance
    // for rounding to whole steps.
    EXPECT_NEAR(endedAtMs - start, 1000 + 100, 3 * engine::Runtime::kFrameMs);
}

TEST_F(Video, ADurationShorterThanTheVideoEndsItEarly) {
    auto p = scaffolded(0.3);
    p->play();
    const double start = engine::runtime().timeMs();
    stepMs(2000);
    EXPECT_EQ(endings, std::vector<bool>{true});
    // The duration is in seconds, so 0.3 stops playback at 300 ms. Reaching the requested duration
    // counts as watched to the end.
    EXPECT_NEAR(endedAtMs - start, 300 + 100, 3 * engine::Runtime::kFrameMs);
}

TEST_F(Video, ADurationLongerThanTheVideoEndsAtTheDecodersEnd) {
    auto p = scaffolded(5);
    p->play();
    const double start = engine::runtime().timeMs();
    stepMs(3000);
    EXPECT_EQ(endings, std::vector<bool>{true});
    // Whichever comes first ends playback: the clip runs out at 1 second, long before the
    // requested 5.
    EXPECT_NEAR(endedAtMs - start, 1000 + 100, 3 * engine::Runtime::kFrameMs);
}

TEST_F(Video, AStopByTheCallerReleasesAndCallsBackWithFalse100MsLater) {
    engine::display::Group group;
    auto p = scaffolded();
    p->render(group);
    ASSERT_EQ(group.numChildren(), 1u);
    EXPECT_EQ(group.child(0), p->picture());
    EXPECT_DOUBLE_EQ(p->picture()->x, 10);
    EXPECT_DOUBLE_EQ(p->picture()->width(), 160);
    p->play();
    stepMs(200);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    // Right after the stop the player no longer plays but still holds its decoder. The steps below
    // look 50 ms and then 150 ms after the stop, on either side of the 100 ms release.
    EXPECT_TRUE(p->hasDecoder());
    stepMs(50);
    EXPECT_TRUE(endings.empty()) << "not before 100 ms";
    stepMs(100);
    EXPECT_EQ(endings, std::vector<bool>{false});
    EXPECT_FALSE(p->hasDecoder());
    EXPECT_FALSE(p->picture());
    // The release also takes the picture out of the group it was rendered into, so the caller need
    // not remove it.
    EXPECT_EQ(group.numChildren(), 0u);
    EXPECT_TRUE(p->info().empty());
}

TEST_F(Video, ASecondStopBeforeTheReleaseNeitherReleasesNorCallsBackAgain) {
    engine::display::Group group;
    auto p = scaffolded();
    p->render(group);
    p->play();
    stepMs(100);
    p->stop();
    stepMs(50);
    // This stop falls within the 100 ms wait. It must not schedule a second release, which would
    // add another entry to the endings.
    p->stop();
    stepMs(500);
    EXPECT_EQ(endings, std::vector<bool>{false});
    p->stop();  // long after the release
    stepMs(500);
    EXPECT_EQ(endings.size(), 1u);
}

TEST_F(Video, StoppingItselfWhileTheCallerStopsToo) {
    auto p = scaffolded(0.1);
    p->play();
    stepMs(150);  // stopped itself at 100 ms
    // The player stopped itself at 100 ms and will release at about 200 ms, so this stop lands in
    // between. The first stop decides the outcome, and the callback still gets true.
    p->stop();
    stepMs(300);
    EXPECT_EQ(endings, std::vector<bool>{true});
}

// --- playing, pausing, resuming ---------------------------------------------------------------

TEST_F(Video, PauseHoldsThePictureAndResumeContinuesWithoutAJump) {
    auto p = scaffolded();
    p->play();
    stepMs(300);
    const double atPause = elapsed(*p);
    EXPECT_GT(atPause, 200);
    p->pause();
    // Pausing and resuming are each done twice, since a repeated call must change nothing.
    p->pause();
    EXPECT_TRUE(p->info()["paused"].get<bool>());
    stepMs(2000);
    EXPECT_EQ(elapsed(*p), atPause);
    EXPECT_TRUE(endings.empty());
    p->resume();
    p->resume();
    EXPECT_TRUE(p->isPlaying());
    engine::runtime().step();
    // Exactly one frame of progress: the 2000 ms spent paused are not caught up on resume.
    EXPECT_NEAR(elapsed(*p), atPause + engine::Runtime::kFrameMs, 1e-6);
    stepMs(1500);
    EXPECT_EQ(endings, std::vector<bool>{true});
}

TEST_F(Video, ResumeWithoutPlayMarksPlayingButThePictureStaysPut) {
    auto p = scaffolded();
    // Resuming sets the playing flag even though play was never called, but the decoder does not
    // advance, so no time passes and no ending comes.
    p->resume();
    EXPECT_TRUE(p->isPlaying());
    stepMs(2000);
    EXPECT_EQ(elapsed(*p), 0);
    EXPECT_TRUE(endings.empty());
}

TEST_F(Video, ThePictureShowsTheDecodersFrames) {
    auto p = scaffolded();
    auto texture = p->picture()->texture();
    ASSERT_TRUE(texture);
    // The texture has the clip's own size, 40 by 24, and is stretched to the 160 by 96 picture.
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 24);
    const auto firstVersion = texture->version();
    const auto firstPixels = texture->pixels();
    p->play();
    stepMs(500);
    // The version must rise as frames are decoded, in addition to the pixels changing, so a change
    // can be noticed without comparing pixels.
    EXPECT_GT(texture->version(), firstVersion);
    EXPECT_NE(texture->pixels(), firstPixels);
}

TEST_F(Video, InfoDescribesTheDecoder) {
    auto p = scaffolded();
    const Json info = p->info();
    for (const char* key : {"paused", "format", "hasAudio", "hasVideo", "isDecoding", "elapsed",
                            "availableAudio", "availableVideo"})
        EXPECT_TRUE(info.contains(key)) << key;
    EXPECT_EQ(info["format"], "420");
    EXPECT_EQ(info["hasVideo"], true);
}

// --- sound track ------------------------------------------------------------------------------

TEST_F(Video, AudioMixinKeepsTheLastFileThatLoads) {
    auto p = scaffolded();
    // Several candidates can be tried in turn. One that fails to load returns false and leaves an
    // earlier success in place, so the tone survives the failed attempt after it.
    EXPECT_FALSE(p->audioMixin("tests/fixtures/media/clip-420.mp3", 3));
    EXPECT_FALSE(p->hasSoundTrack());
    EXPECT_TRUE(p->audioMixin(kTone, 3));
    EXPECT_FALSE(p->audioMixin("tests/fixtures/media/clip-420.opus", 5));
    EXPECT_TRUE(p->hasSoundTrack());
    p->play();
    EXPECT_EQ(p->channel(), 3);
    EXPECT_TRUE(engine::audio::instance().isChannelActive(3));
    p->pause();
    EXPECT_TRUE(engine::audio::instance().isChannelPaused(3));
    p->resume();
    EXPECT_FALSE(engine::audio::instance().isChannelPaused(3));
    p->stop();
    // The sound stops and is dropped immediately, unlike the decoder, which waits for the delayed
    // release.
    EXPECT_FALSE(engine::audio::instance().isChannelActive(3));
    EXPECT_FALSE(p->hasSoundTrack());
    // The player lets go of the decoder a little after the stop.
    for (int i = 0; i < 10; ++i) engine::runtime().step();
}

TEST_F(Video, WithoutASoundFileTheVideoPlaysSilent) {
    auto p = scaffolded();
    p->play();
    // Channel 0 means that no channel was taken; the video still plays and ends as usual.
    EXPECT_EQ(p->channel(), 0);
    EXPECT_EQ(engine::audio::instance().activeChannelCount(), 0);
    stepMs(1500);
    EXPECT_EQ(endings, std::vector<bool>{true});
}

TEST_F(Video, TheSoundTrackFindsAChannelWhenTheAudioLibraryReservedThemAll) {
    // This setup leaves all 32 channels reserved, so a search limited to unreserved ones would
    // find nothing and the track would stay silent.
    Pockle.Audio.init(Json{{"channelCounts", {{"background", 10}}}});
    ASSERT_EQ(engine::audio::instance().reservedChannels(), 32);
    auto p = scaffolded();
    ASSERT_TRUE(p->audioMixin(kTone));
    p->play();
    EXPECT_GT(p->channel(), 0);
    EXPECT_TRUE(engine::audio::instance().isChannelActive(p->channel()));
}

// --- bad input --------------------------------------------------------------------------------

TEST_F(Video, AMissingFilePrintsOneLineAndEndsAtOnceWhenPlayed) {
    testing_support::PrintCapture printed;
    auto p = Pockle.Video.create();
    // A failed scaffold still keeps the callback. Playing such a player therefore reports false
    // soon after, and a caller waiting for the ending is not left hanging.
    EXPECT_FALSE(p->scaffold(0, 0, 10, 10, "tests/fixtures/media/missing.ogv", std::nullopt,
                             [this](bool watched) { endings.push_back(watched); }));
    EXPECT_EQ(printed.lines().size(), 1u);
    EXPECT_TRUE(printed.contains("File error"));
    p->play();
    stepMs(300);
    EXPECT_EQ(endings, std::vector<bool>{false});
}

TEST_F(Video, ATruncatedFileEndsAtItsLastWholeFrame) {
    auto p = Pockle.Video.create();
    ASSERT_TRUE(p->scaffold(0, 0, 40, 24, "tests/fixtures/media/clip-truncated.ogv", std::nullopt,
                            [this](bool watched) { endings.push_back(watched); }));
    p->play();
    stepMs(2000);
    // Running out of whole frames counts as reaching the end, so a cut-off file reports true just
    // like a complete one.
    EXPECT_EQ(endings, std::vector<bool>{true});
}
