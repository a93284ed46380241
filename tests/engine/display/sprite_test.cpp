/*
 * Plays sprites over a small generated sheet and checks which frame shows and which phases reach a
 * listener. After play() a sprite listens for the shared runtime's enterFrame, so stepping the
 * runtime moves it on; the stall test hands update() a time directly instead. A sprite's frame
 * number counts from 1 and is a position in its current sequence, not in the sheet.
 */
#include "engine/display/sprite.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"

using testing_support::stepFrames;

using namespace engine::display;

namespace {
// A 4x1 grid of 8x8 frames.
std::shared_ptr<ImageSheet> sheet() {
    auto t = engine::render::Texture::fromPixels(32, 8, std::vector<std::uint8_t>(32 * 8 * 4, 255));
    return ImageSheet::fromTexture(t, Json{{"width", 8}, {"height", 8}, {"numFrames", 4}});
}

struct Recorder {
    std::vector<std::string> phases;
    std::vector<int> frames;
    // The listener keeps a plain pointer to this recorder, so the recorder must stay alive and
    // unmoved while the sprite can send events.
    void attach(Sprite& s) {
        s.addEventListener([this](const Json& e) {
            phases.push_back(e["phase"]);
            frames.push_back(e["frame"]);
            return false;
        });
    }
};

}  // namespace

TEST(ImageSheet, GridAndListLayouts) {
    auto s = sheet();
    ASSERT_EQ(s->numFrames(), 4);
    float u0, v0, u1, v1;
    // Frame 3 starts two frames in, at 16 / 32 = 0.5, and ends at 24 / 32 = 0.75.
    ASSERT_TRUE(s->frameUv(3, u0, v0, u1, v1));
    EXPECT_FLOAT_EQ(u0, 0.5f);
    EXPECT_FLOAT_EQ(u1, 0.75f);
    // Sheet frames count from 1, so 0 and 5 lie just outside a sheet of four.
    EXPECT_EQ(s->frame(0), nullptr);
    EXPECT_EQ(s->frame(5), nullptr);

    auto t = engine::render::Texture::fromPixels(64, 64, {});
    auto list = ImageSheet::fromTexture(
        t, Json{{"frames", Json::array({Json{{"x", 0}, {"y", 0}, {"width", 10}, {"height", 20}},
                                        Json{{"x", 10}, {"y", 0}, {"width", 30}, {"height", 64}}})},
                {"sheetContentWidth", 32},
                {"sheetContentHeight", 32}});
    ASSERT_EQ(list->numFrames(), 2);
    ASSERT_TRUE(list->frameUv(1, u0, v0, u1, v1));
    EXPECT_FLOAT_EQ(u1, 10.0f / 32);  // frames given in the sheet's content units
}

TEST(Sprite, StepsByTheRuntimeClockAndLoops) {
    // 4 frames over 200 ms: a frame every 50 ms, i.e. every 3 display frames.
    auto s =
        std::make_shared<Sprite>(sheet(), Json{{"name", "walk"}, {"start", 1}, {"count", 4}, {"time", 200}});
    Recorder rec;
    rec.attach(*s);
    EXPECT_EQ(s->frame(), 1);
    s->play();
    stepFrames(2);
    EXPECT_EQ(s->frame(), 1);
    stepFrames(1);
    EXPECT_EQ(s->frame(), 2);
    stepFrames(9);  // 200 ms in: back at the first frame
    EXPECT_EQ(s->frame(), 1);
    EXPECT_EQ(rec.phases.front(), "began");
    EXPECT_EQ(rec.phases.back(), "loop");
    EXPECT_TRUE(s->isPlaying());
}

TEST(Sprite, AnEndlessSequenceSkipsWholeCyclesAfterAStall) {
    // A clock jump of days (a suspended laptop) must not step through every frame it missed.
    auto s =
        std::make_shared<Sprite>(sheet(), Json{{"name", "walk"}, {"start", 1}, {"count", 4}, {"time", 200}});
    Recorder rec;
    rec.attach(*s);
    s->play();
    const double start = engine::runtime().timeMs();
    // 3.0e11 ms is 1.5e9 whole cycles of 200 ms, or 6e9 frame changes if taken one by one. The
    // time goes straight to update(), so the runtime's own clock does not jump.
    s->update(start + 3.0e11 + 50);
    EXPECT_LT(rec.phases.size(), 20u);
    EXPECT_TRUE(s->isPlaying());
    s->pause();
}

TEST(Sprite, LoopCountEndsOnTheLastFrame) {
    auto s = std::make_shared<Sprite>(
        sheet(), Json{{"name", "once"}, {"frames", {4, 2, 3}}, {"time", 50}, {"loopCount", 2}});
    Recorder rec;
    rec.attach(*s);
    s->play();
    // Two passes of 50 ms take 100 ms and 60 display frames last about a second, so playback has
    // to stop by itself.
    stepFrames(60);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 3);
    ASSERT_FALSE(rec.phases.empty());
    EXPECT_EQ(rec.phases.back(), "ended");
    // The first pass ends in "loop", the second in "ended" rather than another "loop".
    EXPECT_EQ(std::count(rec.phases.begin(), rec.phases.end(), "loop"), 1);
    EXPECT_EQ(std::count(rec.phases.begin(), rec.phases.end(), "ended"), 1);
}

TEST(Sprite, BounceGoesThereAndBack) {
    auto s = std::make_shared<Sprite>(
        sheet(), Json{{"name", "b"}, {"start", 1}, {"count", 3}, {"loopDirection", "bounce"}});
    s->play();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // Without a "time" the sprite moves one frame per display frame. It turns at either end
        // without showing that frame twice.
        engine::runtime().step();
        seen.push_back(s->frame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 2, 1, 2}));
}

TEST(Sprite, PauseSetFrameAndSetSequence) {
    auto s =
        std::make_shared<Sprite>(sheet(), Json::array({Json{{"name", "a"}, {"start", 1}, {"count", 2}},
                                                       Json{{"name", "b"}, {"start", 3}, {"count", 2}}}));
    s->play();
    engine::runtime().step();
    s->pause();
    int held = s->frame();
    stepFrames(5);
    EXPECT_EQ(s->frame(), held);
    // A number past the end is clamped to the last of the sequence's two frames.
    s->setFrame(99);
    EXPECT_EQ(s->frame(), 2);
    EXPECT_TRUE(s->setSequence("b"));
    EXPECT_EQ(s->sequence(), "b");
    // Changing the sequence goes back to its first frame and does not start playback.
    EXPECT_EQ(s->frame(), 1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->setSequence("nope"));
    EXPECT_EQ(s->sequence(), "b");
    float u0 = s->fill().u0;
    EXPECT_FLOAT_EQ(u0, 0.5f);  // sheet frame 3
}

TEST(Sprite, ADestroyedSpriteStopsListening) {
    auto s = std::make_shared<Sprite>(sheet(), Json{{"name", "a"}});
    s->play();
    EXPECT_EQ(engine::runtime().events().listenerCount("enterFrame"), 1u);
    // The sprite is still playing here, so dropping its last reference has to remove the listener;
    // otherwise the next step would call into a dead object.
    s.reset();
    EXPECT_EQ(engine::runtime().events().listenerCount("enterFrame"), 0u);
    engine::runtime().step();
}
