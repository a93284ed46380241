/*
 * Drives the player marker through real stage changes in the loaded game and checks where it
 * stands, what it shows and which stage name it stores. The tests walk from one stage into
 * test-mapStage, whose marker is placed by the stage the player came from, then read the prop's
 * visual and the script attached to it. Game, settings and flags are global state, so the fixture
 * switches transitions off before each test and puts settings and flags back after it.
 */
#include "kivo/assets/scripts/player_marker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

class PlayerMarkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        kivo->frontend->toggle();
        ASSERT_FALSE(kivo->frontend->isOpen());
        transitions(false);
    }
    void TearDown() override {
        transitions(true);
        Pockle.Settings.set("playerMarkerSubtleMode", false, true);
        kivo->flags->reset();
    }
    static void transitions(bool on) {
        Pockle.Settings.set("stageTransitionsEnabled", on, true);
        Pockle.Settings.set("stageTransitionTime", 500, true);
    }
    // Walks into a stage and waits out the transition and the marker's 50 ms placing.
    static void enter(const char* stage, int frames = 6) {
        // At about 16.7 ms a frame the default 6 frames come to 100 ms, twice the placing time,
        // and 3 frames to just 50 ms. A failed ASSERT here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(kivo->theatre->changeStage(stage));
        stepFrames(frames);
    }
    // Looks the prop up afresh on each call, so after enter() it is the new stage's marker. It
    // needs a current stage that has such a prop.
    static Prop& marker() {
        Stage* stage = kivo->theatre->getCurrentStage();
        EXPECT_NE(stage, nullptr);
        Prop* prop = stage->getProp("playerMarker");
        EXPECT_NE(prop, nullptr);
        return *prop;
    }
    static std::shared_ptr<PlayerMarker> script() {
        return std::dynamic_pointer_cast<PlayerMarker>(marker().getScript("playerMarker"));
    }
    // The spot's position in content coordinates.
    static std::pair<double, double> spot(double dx, double dy) {
        const auto& screen = engine::display::Display::current();
        return {screen.contentCenterX() + dx, screen.contentCenterY() + dy};
    }

    // A member, so it is in place before SetUp() loads the game and lasts until after TearDown().
    testing_support::TempDirs dirs;
};

TEST_F(PlayerMarkerTest, TheMarkerStandsOnTheSpotOfTheStageThePlayerCameFrom) {
    enter("test-map");
    enter("test-mapStage");
    ASSERT_TRUE(script());
    const auto& visual = marker().getVisual();
    // The bounce moves visual->y, so the vertical place is compared through restY().
    EXPECT_EQ(std::pair(visual->x, script()->restY()), spot(-150, 40));
    EXPECT_TRUE(visual->isVisible);
    EXPECT_EQ(marker().getFlag("currentPositionName"), "game-stages-test-map");
    ASSERT_TRUE(script()->shadow());
    EXPECT_TRUE(script()->shadow()->isVisible);

    // Releasing a prop that has a spot moves the marker there and leaves it hidden.
    script()->onPropRelease(*kivo->theatre->getCurrentStage()->getProp("well"), Json::object());
    EXPECT_EQ(std::pair(visual->x, script()->restY()), spot(0, -60));
    EXPECT_FALSE(visual->isVisible);
}

TEST_F(PlayerMarkerTest, AStageWithoutASpotKeepsTheFlagsSpotAndStoresItsName) {
    enter("test-map");
    enter("test-mapStage");
    enter("test-lobby");
    enter("test-mapStage");
    // test-lobby has no spot, so x stays at the -150 of the first visit while the flag takes the
    // lobby's name.
    EXPECT_EQ(marker().getVisual()->x, spot(-150, 40).first);
    EXPECT_EQ(marker().getFlag("currentPositionName"), "game-stages-test-lobby");
}

TEST_F(PlayerMarkerTest, TheSubtleModeShowsARingWhereTheMarkerStands) {
    Pockle.Settings.set("playerMarkerSubtleMode", true, true);
    enter("test-map");
    enter("test-mapStage");
    auto ring = script()->ring();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible);
    EXPECT_FALSE(marker().getVisual()->isVisible);
    EXPECT_EQ(std::pair(ring->x, ring->y), std::pair(marker().getVisual()->x, marker().getVisual()->y));
    // Nothing bounces.
    const double y = marker().getVisual()->y;
    stepFrames(20);
    EXPECT_EQ(marker().getVisual()->y, y);
}

TEST_F(PlayerMarkerTest, TheStageBuiltAgainKeepsAWorkingMarkerWhenTheOldOneGoes) {
    enter("test-map");
    enter("test-mapStage");
    // Entering the same stage again builds a second marker and drops the first; the events below
    // must still reach the second.
    enter("test-mapStage");
    ASSERT_TRUE(marker().getVisual()->isVisible);
    ASSERT_TRUE(script()->shadow());
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", "prePhoto"}});
    EXPECT_FALSE(marker().getVisual()->isVisible);
    EXPECT_FALSE(script()->shadow()->isVisible);
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", "postPhoto"}});
    EXPECT_TRUE(marker().getVisual()->isVisible);
}

TEST_F(PlayerMarkerTest, AfterATransitionFromTheSameStageTheMarkerIsBackAtRest) {
    enter("test-map");
    enter("test-mapStage");
    enter("test-map");
    // Built again from the same stage: the bounce starts at build and is mid-air when a 500 ms
    // transition ends with the post-build hook.
    enter("test-mapStage", 3);
    ASSERT_TRUE(script());
    stepFrames(10);
    // y grows downwards, so a y smaller than restY() means the marker is in the air. Without this
    // check a marker that never bounced would pass as well.
    ASSERT_LT(marker().getVisual()->y, script()->restY());
    // Stands in for the end of a transition, which the fixture has switched off. It must stop the
    // running bounce and bring the marker back to its spot.
    script()->onPostBuild();
    stepFrames(6);
    EXPECT_EQ(marker().getVisual()->y, spot(-150, 40).second);
    EXPECT_EQ(script()->restY(), spot(-150, 40).second);
    EXPECT_TRUE(marker().getVisual()->isVisible);
    // The shadow is at its smallest while the marker rests.
    ASSERT_TRUE(script()->shadow());
    EXPECT_DOUBLE_EQ(script()->shadow()->xScale, 0.1);
    EXPECT_DOUBLE_EQ(script()->shadow()->yScale, 0.05);
}

}  // namespace
