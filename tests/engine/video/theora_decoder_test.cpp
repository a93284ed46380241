/*
 * Decodes small generated clips and compares pixels, timing and sound with the values they were
 * made from. open() already shows frame 0, and advance() then adds milliseconds to the clip's
 * clock and returns true when a new picture is shown. The colours shift by one place with each
 * frame, so a pixel check also proves which frame was decoded. When the clip runs out or the file
 * cannot be opened, isDecoding() is false.
 */
#include "engine/video/theora_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "tests/support/temp_dirs.h"

using engine::video::TheoraDecoder;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

// SKELMIRA_FIXTURES has to be defined by the build as the path of the fixtures folder.
const engine::files::Path kMedia = engine::files::Path(SKELMIRA_FIXTURES) / "media";

// What tools/make-test-media paints: a 40 by 24 picture inside a 48 by 32 coded frame whose
// padding is magenta. Quadrants: top-left colour[frame], top-right white, bottom-left black,
// bottom-right colour[frame + 1].
using Rgb = std::array<int, 3>;
const Rgb kColours[] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}, {40, 200, 200}};
const Rgb kWhite{235, 235, 235};
const Rgb kBlack{20, 20, 20};

Rgb pixel(const TheoraDecoder& d, int x, int y) {
    const auto& p = d.rgba();
    // Rows follow each other without gaps, four bytes a pixel: at width 40, pixel (30, 6) starts
    // at (6 * 40 + 30) * 4 = 1080. There is no bounds check, so x and y must lie inside a picture
    // that has been decoded.
    std::size_t i = (static_cast<std::size_t>(y) * d.width() + x) * 4;
    return {p[i], p[i + 1], p[i + 2]};
}

::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 14) {
    // The channels may each differ a little, because Theora is lossy and the colours pass through
    // a luma and chroma form.
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << "," << got[1] << "," << got[2] << ") want (" << want[0] << ","
                   << want[1] << "," << want[2] << ")";
    return ::testing::AssertionSuccess();
}

// The colours repeat after five frames: frame 4 has kColours[4] at the top left and kColours[0] at
// the bottom right.
void expectFrame(const TheoraDecoder& d, int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Quadrant centres, then the picture's own corners: padding must never show.
    EXPECT_TRUE(near(pixel(d, 10, 6), kColours[frame % 5]));
    EXPECT_TRUE(near(pixel(d, 30, 6), kWhite));
    EXPECT_TRUE(near(pixel(d, 10, 18), kBlack));
    EXPECT_TRUE(near(pixel(d, 30, 18), kColours[(frame + 1) % 5]));
    // The corners get a wider tolerance of 30, since compression can mix in some of the padding
    // next to them, while plain magenta would still fail.
    EXPECT_TRUE(near(pixel(d, 0, 0), kColours[frame % 5], 30));
    EXPECT_TRUE(near(pixel(d, 39, 0), kWhite, 30));
    EXPECT_TRUE(near(pixel(d, 0, 23), kBlack, 30));
    EXPECT_TRUE(near(pixel(d, 39, 23), kColours[(frame + 1) % 5], 30));
}

}  // namespace

TEST(TheoraDecoding, EveryChromaLayoutGivesTheCroppedPictureInKnownColours) {
    TempDirs dirs;
    struct Case {
        const char* file;
        const char* format;
        bool audio;
    } cases[] = {
        {"clip-420.ogv", "420", true}, {"clip-422.ogv", "422", false}, {"clip-444.ogv", "444", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TheoraDecoder d;
        ASSERT_TRUE(d.open(kMedia / c.file));
        // The size is that of the picture, not of the 48 by 32 coded frame.
        EXPECT_EQ(d.width(), 40);
        EXPECT_EQ(d.height(), 24);
        EXPECT_EQ(d.rgba().size(), 40u * 24u * 4u);
        EXPECT_DOUBLE_EQ(d.framesPerSecond(), 10);
        EXPECT_EQ(d.format(), c.format);
        EXPECT_EQ(d.hasAudio(), c.audio);
        EXPECT_EQ(d.frameIndex(), 0);
        expectFrame(d, 0);
        // Frame 0 is there after open, so nine steps of 100 ms reach frame 9 at 900 ms.
        for (int f = 1; f < 10; ++f) {
            EXPECT_TRUE(d.advance(100));
            EXPECT_EQ(d.frameIndex(), f);
            expectFrame(d, f);
        }
        EXPECT_TRUE(d.isDecoding());
        // This step reaches 1000 ms, where frame 10 would be due but does not exist, so there is
        // no new picture and decoding ends.
        EXPECT_FALSE(d.advance(100));
        EXPECT_FALSE(d.isDecoding()) << "ten frames at 10 fps are over after one second";
    }
}

TEST(TheoraDecoding, TimeDecidesTheFrameAndPauseHoldsIt) {
    TempDirs dirs;
    TheoraDecoder d;
    ASSERT_TRUE(d.open(kMedia / "clip-444.ogv"));
    auto version = d.pictureVersion();
    EXPECT_FALSE(d.advance(99)) << "frame 1 is due at 100 ms";
    EXPECT_EQ(d.pictureVersion(), version);
    // The 99 ms from before were kept, so 1 ms more reaches the 100 ms at which frame 1 is due.
    EXPECT_TRUE(d.advance(1));
    EXPECT_EQ(d.frameIndex(), 1);
    d.pause();
    // Time given during a pause is thrown away and not made up for after unpause.
    EXPECT_FALSE(d.advance(1000));
    EXPECT_EQ(d.frameIndex(), 1);
    EXPECT_TRUE(d.info()["paused"].get<bool>());
    d.unpause();
    // 100 ms had been counted before the pause, so the clock now stands at 350 ms and frame 3, due
    // at 300 ms, is shown.
    EXPECT_TRUE(d.advance(250));
    EXPECT_EQ(d.frameIndex(), 3) << "frames skipped over are decoded but only the due one is shown";
    expectFrame(d, 3);
    EXPECT_NEAR(d.elapsedMs(), 350, 1e-9);
    ASSERT_TRUE(d.seekToStart());
    EXPECT_EQ(d.frameIndex(), 0);
    EXPECT_EQ(d.elapsedMs(), 0);
    expectFrame(d, 0);
}

TEST(TheoraDecoding, InfoDescribesTheStream) {
    TempDirs dirs;
    TheoraDecoder d;
    ASSERT_TRUE(d.open(kMedia / "clip-420.ogv"));
    Json info = d.info();
    EXPECT_EQ(info["format"], "420");
    EXPECT_EQ(info["hasAudio"], true);
    EXPECT_EQ(info["hasVideo"], true);
    EXPECT_EQ(info["isDecoding"], true);
    EXPECT_EQ(info["paused"], false);
    EXPECT_EQ(info["elapsed"], 0.0);
}

TEST(TheoraDecoding, TheSoundTrackDecodesWhole) {
    TempDirs dirs;
    TheoraDecoder d;
    ASSERT_TRUE(d.open(kMedia / "clip-420.ogv"));
    std::vector<std::int16_t> samples;
    int rate = 0, channels = 0;
    ASSERT_TRUE(d.decodeAudio(samples, rate, channels));
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);
    // The samples of both channels lie in one list, so the size is divided by the channels first:
    // 88200 values / 2 / 44100 make one second. The tolerance allows 10 ms.
    EXPECT_NEAR(double(samples.size()) / channels / rate, 1.0, 0.01);
    TheoraDecoder silent;
    ASSERT_TRUE(silent.open(kMedia / "clip-444.ogv"));
    // A clip without a sound track gives false, which is not an error of the file.
    EXPECT_FALSE(silent.decodeAudio(samples, rate, channels));
}

TEST(TheoraDecoding, AFileCutShortRunsOutEarly) {
    TempDirs dirs;
    TheoraDecoder d;
    ASSERT_TRUE(d.open(kMedia / "clip-truncated.ogv"));
    int shown = 0;
    // The limit of 20 steps ends the loop even if the decoder never reports the end.
    for (int step = 0; step < 20 && d.isDecoding(); ++step) {
        d.advance(100);
        if (d.isDecoding()) ++shown;
    }
    EXPECT_FALSE(d.isDecoding());
    // A whole clip would count nine, frames 1 to 9, so a smaller number shows that the data ran
    // out early.
    EXPECT_LT(shown, 9);
}

TEST(TheoraDecoding, UnreadableFilesGiveOneLineAndAnEmptyDecoder) {
    TempDirs dirs;
    // One file does not exist, one is no video, and one is an Ogg file with sound but no picture.
    for (const char* name : {"missing.ogv", "not-video.ogv", "tone-200ms.ogg"}) {
        SCOPED_TRACE(name);
        PrintCapture capture;
        TheoraDecoder d;
        EXPECT_FALSE(d.open(kMedia / name));
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("File error: "));
        EXPECT_FALSE(d.isOpen());
        // A decoder that failed to open can still be called: it answers false or empty.
        EXPECT_FALSE(d.advance(100));
        EXPECT_FALSE(d.isDecoding());
        EXPECT_TRUE(d.rgba().empty());
        EXPECT_EQ(d.info()["hasVideo"], false);
        EXPECT_FALSE(d.seekToStart());
    }
}
