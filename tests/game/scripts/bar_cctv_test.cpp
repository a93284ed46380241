// The bar television's camera channels and the cellar wall replayed after the red button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/scripts/shared_stage.h"

namespace {

using namespace shared_test;

constexpr const char* kChannel = "game-stages-city1-bar-inside-bar-tv-cctvChannel";
constexpr const char* kShowing = "game-stages-city1-bar-inside-bar-tv-cctvShowing";
constexpr const char* kPressed = "game-stages-city1-bar-inside-bar-button-buttonPressedTime";
constexpr const char* kSide = "game-stages-city1-bar-inside-cellar-subRoom-sliderPosition";
// The present moment for these tests; press times are written as kNow minus the seconds elapsed.
constexpr std::int64_t kNow = 1'800'000'000;

class BarCctv : public SharedStage {
  protected:
    void SetUp() override {
        SharedStage::SetUp();
        // The clock gives the same answer on every call, so a press stored as kNow - 5 stays five
        // seconds old however many frames are stepped.
        pockle::setEpochSecondsForTesting([] { return kNow; });
    }
    void TearDown() override {
        pockle::setEpochSecondsForTesting(nullptr);
        SharedStage::TearDown();
    }
    // The camera props share the id "cctv" and differ by their channel property. The result is
    // null if none has the cellar channel, or if that prop is not an Animation.
    static Animation* wall() {
        for (Prop* p : kivo->theatre->getCurrentStage()->getProps("cctv"))
            if (p->getProperty("channel") == Json("cellar")) return dynamic_cast<Animation*>(p);
        return nullptr;
    }
    static std::vector<std::string> shownChannels() {
        std::vector<std::string> out;
        for (Prop* p : kivo->theatre->getCurrentStage()->getProps("cctv"))
            if (p->isVisible()) out.push_back(p->getProperty("channel").get<std::string>());
        return out;
    }
};

TEST_F(BarCctv, TheChannelButtonGoesRoundTheCamerasAndBackToThePlainTelevision) {
    build("city1-bar-inside-bar-tv");
    EXPECT_EQ(kivo->flags->get(kChannel), Json("outside"));
    EXPECT_TRUE(shownChannels().empty());
    // Each pair is the stage and the channel flag expected after one more tap. "outside" has no
    // camera stage: it is the plain television, where the round begins. The fifth tap repeats the
    // first, which shows that the cycle wraps.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"city1-bar-inside-bar-tv-cctv-poker", "poker"},
        {"city1-bar-inside-bar-tv-cctv-hall", "hall"},
        {"city1-bar-inside-bar-tv-cctv-cellar", "cellar"},
        {"city1-bar-inside-bar-tv", "outside"},
        {"city1-bar-inside-bar-tv-cctv-poker", "poker"}};
    for (const auto& [stage, channel] : steps) {
        tap("channel");
        stepFrames(1);
        EXPECT_EQ(current().getName(), stage);
        EXPECT_EQ(kivo->flags->get(kChannel), Json(channel));
        const bool camera = stage != "city1-bar-inside-bar-tv";
        EXPECT_EQ(kivo->flags->get(kShowing), Json(camera)) << stage;
        // At most one camera picture may be up, and it must match the flag; on the plain
        // television the list is empty and the static shows instead.
        EXPECT_EQ(shownChannels(), camera ? std::vector<std::string>{channel} : std::vector<std::string>{})
            << stage;
        EXPECT_EQ(prop("static")->isVisible(), !camera) << stage;
    }
}

// elapsed is in seconds since the press. frame is compared only when running is true; finished
// means that the press time is cleared and the wall has changed sides.
struct WallCase {
    std::string name;
    std::int64_t elapsed;
    bool running;
    int frame;
    bool finished;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class CellarWall : public BarCctv, public ::testing::WithParamInterface<WallCase> {};

// Ten frames a sequence: a fifth of them a second from five seconds after the press.
TEST_P(CellarWall, StartsFiveSecondsAfterTheRedButtonAndFinishesAtSevenWhenNotRunning) {
    const auto& c = GetParam();
    kivo->flags->set(kSide, "left");
    // The press goes in before the build, so the stage comes up with the wall already part of the
    // way through its time.
    kivo->flags->set(kPressed, kNow - c.elapsed);
    build("city1-bar-inside-bar-tv-cctv-cellar");
    stepFrames(1);
    Animation* anim = wall();
    ASSERT_TRUE(anim);
    EXPECT_EQ(!anim->isStopped(), c.running);
    if (c.running) {
        EXPECT_EQ(anim->getCurrentSequence(), "left");
        // One frame of slack either way, as a frame has been stepped since the build. At six
        // seconds the wall is one second in, 10 / 5 = 2 frames, so frames 1 to 3 pass.
        EXPECT_LE(std::abs(anim->getFrame() - c.frame), 1);
    }
    // The press time and the side change together: while the wall waits or runs, both stay as they
    // were, so a later stage can still work out the position.
    EXPECT_EQ(kivo->flags->get(kPressed).is_null(), c.finished);
    EXPECT_EQ(kivo->flags->get(kSide), Json(c.finished ? "right" : "left"));
    if (c.finished) {
        // A finished wall rests on the first frame of the other side's sequence, ready to slide
        // back.
        EXPECT_EQ(anim->getCurrentSequence(), "right");
        EXPECT_EQ(anim->getFrame(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CellarWall,
                         ::testing::Values(WallCase{"FourSeconds", 4, false, 1, false},
                                           WallCase{"FiveSeconds", 5, true, 1, false},
                                           WallCase{"SixSeconds", 6, true, 2, false},
                                           WallCase{"SevenSeconds", 7, false, 1, true},
                                           WallCase{"LongAgo", 60, false, 1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BarCctv, ARunningWallFinishesAtItsLastFrameAndGoingBackCanEndItAtOnce) {
    kivo->flags->set(kPressed, kNow - 5);
    // With the clock held at five seconds, the seven-second limit is never reached. The end seen
    // below therefore comes from the animation reaching its last frame.
    build("city1-bar-inside-bar-tv-cctv-cellar");
    stepFrames(1);
    ASSERT_FALSE(wall()->isStopped());
    // Ten frames of six frames each.
    stepFrames(70);
    EXPECT_TRUE(wall()->isStopped());
    EXPECT_EQ(kivo->flags->get(kSide), Json("right"));
    EXPECT_TRUE(kivo->flags->get(kPressed).is_null());

    // The wall now stands at the right, so this second press must bring it back to the left.
    kivo->flags->set(kPressed, kNow - 5);
    build("city1-bar-inside-bar-tv-cctv-cellar");
    stepFrames(1);
    ASSERT_FALSE(wall()->isStopped());
    // The script is called directly and no frame is stepped before the checks, so the wall has to
    // be finished inside this call. Waiting for the animation's own end would leave it half way.
    current().getScripts().front()->onGoToPreviousStage();
    EXPECT_TRUE(wall()->isStopped());
    EXPECT_EQ(kivo->flags->get(kSide), Json("left"));
}

TEST_F(BarCctv, AStageWithoutTheWallLeavesTheButtonTimeForOneThatHasIt) {
    // Ten seconds is past the seven at which a stage with the wall would finish it on being built.
    // Here the press time must survive and no side may be written.
    kivo->flags->set(kPressed, kNow - 10);
    build("city1-bar-inside-bar-noWall");
    stepFrames(5);
    EXPECT_EQ(kivo->flags->get(kPressed), Json(kNow - 10));
    EXPECT_TRUE(kivo->flags->get(kSide).is_null());
}

}  // namespace
