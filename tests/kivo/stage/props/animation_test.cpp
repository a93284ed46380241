/*
 * Drives an animation prop by hand and checks which frame it reports, which image it shows and
 * which notices it sends. The tests start from one three-frame definition, two of them with
 * settings of their own merged in, let the fixture build the prop, then call setFrame or update
 * and read the result back. The reported frame and the texture on the shape are checked apart,
 * because the frame can move on while the old image stays: on a wrap, and while the prop is
 * hidden.
 */
#include "kivo/stage/props/animation.h"

#include <gtest/gtest.h>

#include "engine/display/shape.h"
#include "tests/kivo/stage/props/props_fixture.h"

namespace {

using props_testing::PropsTest;

// Entries of extra go into the visual, not beside the id, and replace a default with the same key:
// {"time", 1} turns the frame time of 4 into 1.
Json animationDefinition(const Json& extra = Json::object()) {
    Json visual = {{"type", "animation"}, {"path", "frames/1.png"}, {"count", 3}, {"time", 4}};
    for (auto it = extra.begin(); it != extra.end(); ++it) visual[it.key()] = it.value();
    return Json{{"id", "anim"}, {"visual", visual}};
}

struct Notices {
    std::vector<Json> all;
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& n : all)
            out.push_back(n["phase"].get<std::string>() + ":" + std::to_string(n["frame"].get<int>()));
        return out;
    }
};

// The texture the rectangle shows.
const engine::render::Texture* shown(const Animation& a) {
    auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(a.getVisual());
    return shape ? shape->fill().texture.get() : nullptr;
}

TEST_F(PropsTest, AnimationSetFrameWrapsPastEitherEndAndReportsEndedWithoutANewImage) {
    auto* a = make<Animation>(animationDefinition());
    ASSERT_NE(a, nullptr);
    Notices notices;
    a->setListener([&](const Json& n, Animation&) { notices.all.push_back(n); });
    a->setFrame(3);
    const auto* third = shown(*a);
    ASSERT_NE(third, nullptr);
    // Frame 4 of 3 wraps to 1, yet the notice carries the requested 4, although getFrame answers 1
    // afterwards.
    a->setFrame(4, true);
    EXPECT_EQ(a->getFrame(), 1);
    EXPECT_EQ(shown(*a), third);  // the last image stays
    EXPECT_EQ(notices.phases(), (std::vector<std::string>{"frameChange:3", "ended:4"}));

    a->setDirection(-1);
    a->setFrame(0);
    EXPECT_EQ(a->getFrame(), 3);
    EXPECT_EQ(notices.all.back()["phase"], "ended");
    EXPECT_EQ(notices.all.back()["sequence"], "all");
    EXPECT_EQ(notices.all.back()["prop"], "anim");
}

TEST_F(PropsTest, AnimationStepsOnEveryMultipleOfItsFrameTimeAndASpeedEntryStretchesIt) {
    auto* a = make<Animation>(animationDefinition(
        {{"sequences", {{"slow", Json::array({1, {{"index", 2}, {"speed", 2}, {"sound", "tick"}}, 3})}}}}));
    a->postBuild();
    a->setSequence("slow", true);
    std::vector<int> frames;
    for (int i = 0; i < 20; ++i) {
        a->update(1);
        frames.push_back(a->getFrame());
    }
    // Updates 1..20: entry 1 leaves on a multiple of 4, entry 2 (speed 2) only on a multiple of 8.
    std::vector<int> expected = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    EXPECT_EQ(frames, expected);
    // Entry 2 is entered at updates 4 and 16, and its sound plays once per entry, not once per
    // update spent in it.
    EXPECT_EQ(log.sounds, (std::vector<std::string>{"tick", "tick"}));
    EXPECT_EQ(a->countFrames(), 3);
    EXPECT_EQ(a->countFrames("slow"), 3);
    EXPECT_EQ(a->getCurrentSequence(), "slow");
}

TEST_F(PropsTest, APausedOrStoppedAnimationHoldsAndAHiddenOneStepsWithoutLoading) {
    auto* a = make<Animation>(animationDefinition({{"time", 1}}));
    a->postBuild();
    a->pause();
    a->update(1);
    EXPECT_EQ(a->getFrame(), 1);
    a->resume();
    a->update(1);
    EXPECT_EQ(a->getFrame(), 2);
    const auto* second = shown(*a);
    a->hide();
    a->update(1);
    EXPECT_EQ(a->getFrame(), 3);
    EXPECT_EQ(shown(*a), second);
    // From frame 3 the first update wraps to 1 and the second reaches 2, so the prop has gone on
    // from where it stood while hidden.
    a->show();
    a->update(1);  // wraps: ended, no image
    a->update(1);
    EXPECT_EQ(a->getFrame(), 2);
    a->stop();
    a->update(1);
    EXPECT_TRUE(a->isStopped());
    EXPECT_EQ(a->getFrame(), 2);
}

TEST_F(PropsTest, AnUnknownSequenceChangesNothing) {
    auto* a = make<Animation>(animationDefinition());
    a->setSequence("nope");
    EXPECT_EQ(a->getCurrentSequence(), "all");
    EXPECT_TRUE(a->getSequence("nope").is_null());
    EXPECT_EQ(a->countFrames("nope"), 0);
    a->setFrameTime(7);
    EXPECT_EQ(a->getFrameTime(), 7);
}

}  // namespace
