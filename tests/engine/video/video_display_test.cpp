/*
 * Plays short clips in a VideoDisplay and steps the runtime frame by frame to check the picture,
 * the phases sent to the listener and the release of the decoder. The runtime makes 60 frames a
 * second and the clips have 10, so six steps move the clip by one frame and 60 steps play its ten
 * frames. Most checks read the texture that the display streams into, and the last test draws it
 * and reads the result back. The player can be released while the display and its last picture
 * stay.
 */
#include "engine/video/video_display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_player.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using engine::display::Display;
using engine::video::VideoDisplay;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

const engine::files::Path kMedia = engine::files::Path(SKELMIRA_FIXTURES) / "media";

// The clips' top-left quadrant cycles through these, one a frame (10 frames a second).
constexpr std::array<std::array<int, 3>, 5> kColours = {
    {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}, {40, 200, 200}}};

// Straight RGB of one pixel of the streaming image's texture (opaque video, so premultiplied is
// the same).
std::array<int, 3> texel(const VideoDisplay& v, int x, int y) {
    const auto& t = *v.picture().texture();
    // Four bytes a pixel in rows without gaps. The coordinates are those of the 40 by 24 clip,
    // whatever size the display has.
    std::size_t i = (static_cast<std::size_t>(y) * t.width() + x) * 4;
    return {t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2]};
}

void expectColour(std::array<int, 3> got, std::array<int, 3> want, const std::string& what) {
    // Decoding is lossy, so a channel may be off by up to 16, far less than the gap between two of
    // the clip colours.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 16) << what << " channel " << k;
}

class VideoOnDisplay : public ::testing::Test {
  protected:
    // The dummy audio driver needs no sound device. It is set before the video is made, and the
    // final 0 keeps a driver already chosen in the environment.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        video = engine::video::newVideo(nullptr, kMedia / "clip-444.ogv", 100, 80, 80, 48, false);
        video->setListener([this](const Json& e) { events.push_back(e["phase"].get<std::string>()); });
    }
    void TearDown() override {
        // The stage holds it too; run in one process, the next test must not hear from it.
        if (video) {
            video->setListener(nullptr);
            video->removeSelf();
        }
    }
    TempDirs dirs;
    std::shared_ptr<VideoDisplay> video;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(VideoOnDisplay, ThePictureFollowsTheClipFrameByFrame) {
    ASSERT_TRUE(video->isLoaded());
    ASSERT_TRUE(video->play());
    // Six runtime frames per clip frame.
    const struct {
        int stepTo;
        int clipFrame;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {12, 2}, {24, 4}, {30, 5}, {54, 9}};
    int stepped = 0;
    for (const auto& c : cases) {
        // stepTo is a total and stepFrames takes a difference, so going from 12 to 24 steps 12
        // more.
        stepFrames(c.stepTo - stepped);
        stepped = c.stepTo;
        const std::string what = "after " + std::to_string(c.stepTo) + " frames";
        EXPECT_EQ(video->picture().texture()->width(), 40) << what;
        expectColour(texel(*video, 10, 6), kColours[c.clipFrame % 5], what + ", top left");
        expectColour(texel(*video, 30, 6), {235, 235, 235}, what + ", top right");
        expectColour(texel(*video, 30, 18), kColours[(c.clipFrame + 1) % 5], what + ", bottom right");
    }
}

TEST_F(VideoOnDisplay, ReadyThenEndedOnceAfterTheClipsLength) {
    ASSERT_TRUE(video->play());
    stepFrames(1);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    // Makes 59 steps in all, one short of the full second, and the single step below completes it.
    stepFrames(58);
    EXPECT_FALSE(video->hasEnded());
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "ended"}));
    EXPECT_TRUE(video->hasEnded());
    EXPECT_FALSE(video->isPlaying());
    stepFrames(60);
    EXPECT_EQ(events.size(), 2u) << "ended is sent once";
}

TEST(VideoFit, ThePictureIsFittedInsideTheBoxKeepingItsShape) {
    TempDirs dirs;
    // The clip is 40 by 24.
    const struct {
        // The scale is the smaller of boxW / 40 and boxH / 24: a box of 100 by 30 gives 2.5 and
        // 1.25, so the picture is 50 by 30. A box of 20 by 100 gives 0.5 and a picture of 20 by
        // 12.
        double boxW, boxH, wantW, wantH;
    } cases[] = {{80, 48, 80, 48}, {100, 30, 50, 30}, {20, 100, 20, 12}, {40, 24, 40, 24}};
    for (const auto& c : cases) {
        VideoDisplay v(c.boxW, c.boxH);
        ASSERT_TRUE(v.load(kMedia / "clip-444.ogv", false));
        EXPECT_DOUBLE_EQ(v.picture().width(), c.wantW) << c.boxW << "x" << c.boxH;
        EXPECT_DOUBLE_EQ(v.picture().height(), c.wantH) << c.boxW << "x" << c.boxH;
        EXPECT_DOUBLE_EQ(v.picture().x, 0) << "centred on the display's origin";
        EXPECT_DOUBLE_EQ(v.picture().y, 0);
    }
}

TEST_F(VideoOnDisplay, PauseHoldsAndResumeGoesOn) {
    ASSERT_TRUE(video->play());
    stepFrames(13);  // clip frame 2
    video->pause();
    // Two seconds pass, longer than the clip, so a clock that kept running would have ended it.
    stepFrames(120);
    expectColour(texel(*video, 10, 6), kColours[2], "paused");
    EXPECT_FALSE(video->isPlaying());
    video->resume();
    EXPECT_TRUE(video->isPlaying());
    // Step 19 of played time, which is clip frame 3. The paused steps do not count.
    stepFrames(6);
    expectColour(texel(*video, 10, 6), kColours[3], "resumed");
}

TEST_F(VideoOnDisplay, StopReleasesTheDecoderKeepsThePictureAndPlayStartsAfresh) {
    ASSERT_TRUE(video->play());
    stepFrames(13);
    // Frees the player and its decoder but not the texture, which is why the picture can still be
    // read below.
    video->stop();
    EXPECT_FALSE(video->isLoaded());
    EXPECT_EQ(video->player(), nullptr);
    stepFrames(60);
    expectColour(texel(*video, 10, 6), kColours[2], "the last picture stays");
    EXPECT_EQ(events, std::vector<std::string>{"ready"}) << "stop sends no ended";

    ASSERT_TRUE(video->play());
    EXPECT_TRUE(video->isLoaded());
    // No frame has been stepped since play, so play itself must put the first picture into the
    // texture.
    expectColour(texel(*video, 10, 6), kColours[0], "from the start");
    stepFrames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "ended"})) << "no second ready for the same clip";
}

TEST_F(VideoOnDisplay, SeekToStartShowsTheFirstFrame) {
    ASSERT_TRUE(video->play());
    stepFrames(20);
    ASSERT_TRUE(video->seekToStart());
    // The clip was at frame 3 after 20 steps, and the seek replaces the picture at once, without a
    // step.
    expectColour(texel(*video, 10, 6), kColours[0], "after seek");
    EXPECT_TRUE(video->isPlaying()) << "a playing clip goes on playing";
    video->stop();
    ASSERT_TRUE(video->seekToStart()) << "after a release the clip is opened again";
    EXPECT_TRUE(video->isLoaded());
}

TEST_F(VideoOnDisplay, LeavingItsParentReleasesTheDecoder) {
    ASSERT_TRUE(video->play());
    stepFrames(3);
    // The fixture still holds the display, so the release comes from leaving the stage and not
    // from destruction. It is checked after one more step.
    video->removeSelf();
    stepFrames(1);
    EXPECT_FALSE(video->isLoaded());
    EXPECT_FALSE(video->isPlaying());
    stepFrames(120);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
}

TEST_F(VideoOnDisplay, TheListenerMayDropTheDisplayWhenItEnds) {
    // The listener is stored in the display, so a shared pointer captured there would keep the
    // display alive for good.
    std::weak_ptr<VideoDisplay> weak = video;
    int ended = 0;
    video->setListener([&](const Json& e) {
        if (e["phase"] != "ended") return;
        ++ended;
        // Gives up the stage's hold. The locked pointer ends with this statement, which leaves the
        // fixture's pointer as the last one.
        if (auto v = weak.lock()) v->removeSelf();
        video.reset();  // the last holder goes inside the player's own callback
    });
    ASSERT_TRUE(video->play());
    stepFrames(61);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(weak.expired());
    stepFrames(5);  // the parked player goes without harm
}

TEST_F(VideoOnDisplay, TheListenerMayStopAndReplayOnEnded) {
    int ended = 0;
    video->setListener([&](const Json& e) {
        if (e["phase"] != "ended") return;
        ++ended;
        // Restarts the clip from inside its own "ended" callback, so the player that is reporting
        // the end is released while it is still being called.
        video->stop();
        video->play();
    });
    ASSERT_TRUE(video->play());
    stepFrames(60);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(video->isPlaying());
    // Exactly 60 more steps bring the second end, so the restart loses no frame.
    stepFrames(60);
    EXPECT_EQ(ended, 2);
}

TEST(VideoFailures, AFileThatIsNoVideoGivesOneLineAndAQuietBlackBox) {
    TempDirs dirs;
    PrintCapture out;
    auto v = engine::video::newVideo(nullptr, kMedia / "not-video.ogv", 50, 50, 80, 48);
    EXPECT_FALSE(v->isLoaded());
    EXPECT_EQ(out.lines().size(), 1u);
    EXPECT_TRUE(out.contains("File error"));
    // Without a clip the calls return false or do nothing, and none of them prints the error
    // again.
    EXPECT_FALSE(v->play());
    EXPECT_FALSE(v->seekToStart());
    v->pause();
    v->resume();
    v->stop();
    stepFrames(10);
    EXPECT_EQ(out.lines().size(), 1u) << "said once";
    // There is no clip shape to keep, so the picture fills the whole width of the box.
    EXPECT_DOUBLE_EQ(v->picture().width(), 80);
    // A null parent puts the new display on the stage.
    EXPECT_EQ(v->parent(), Display::current().stage().get());
}

TEST(VideoPicture, ADrawnFrameShowsTheClipsColours) {
    TempDirs dirs;
    // The context has to exist before anything is drawn or captured.
    testing_support::GlContext gl{569, 320};  // one pixel per unit
    ASSERT_TRUE(gl.ok());
    Display::current().setBackgroundColour({0, 0, 0, 1});
    auto v = engine::video::newVideo(nullptr, kMedia / "clip-444.ogv", 100, 80, 80, 48, false);
    ASSERT_TRUE(v->play());
    stepFrames(12);  // clip frame 2
    // The display is centred on (100, 80) and measures 80 by 48, so these bounds cut out exactly
    // its area. The clip is doubled in size, which makes each quadrant 40 by 24 with the first
    // centre at (20, 12).
    auto shot = Display::current().captureBoundsTexture(engine::display::Bounds::of(60, 56, 140, 104));
    ASSERT_NE(shot, nullptr);
    auto at = [&](int x, int y) {
        auto p = testing_support::pixelAt(*shot, x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    expectColour(at(20, 12), kColours[2], "top left quadrant");
    expectColour(at(60, 12), {235, 235, 235}, "top right quadrant");
    expectColour(at(20, 36), {20, 20, 20}, "bottom left quadrant");
    expectColour(at(60, 36), kColours[3], "bottom right quadrant");
}
