/*
 * Drives a Cinematic on a loaded core and checks what start() and stop() do to its two bars, the
 * HUD, the inventory and pointer input. The fixture brings the shared core to a known state; a
 * test then either switches at once, by passing true, or lets stepFrames() carry the clock through
 * the slide. The bars are judged by their y, which lies 20 outside the screen edge at rest and 20
 * inside it during a scene. Since kivo outlives a test, the fixture shows the HUD and the
 * inventory again at the end.
 */
#include "kivo/presentation/cinematic.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/rect.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

class CinematicFixture : public ::testing::Test {
  protected:
    // The cinematic member is built before this runs, so before the core is loaded; postInit()
    // therefore waits until kivo exists and the HUD is showing.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->frontend->hidePopup();
        kivo->hud->show();
        cinematic.postInit();
    }
    // A test can end with the HUD and the inventory still hidden by a scene, so both are shown
    // again here for whatever uses the core next.
    void TearDown() override {
        cinematic.destroy();
        kivo->hud->show();
        kivo->inventory->show();
    }

    double height() const { return engine::display::Display::current().contentHeight(); }
    double top() const { return cinematic.topBar()->y; }
    double bottom() const { return cinematic.bottomBar()->y; }
    // The two bars slide under separate transition names, and one of them still running is enough
    // to count as sliding.
    static bool sliding() {
        return Pockle.Transition.get("cinematic-topBar") || Pockle.Transition.get("cinematic-bottomBar");
    }

    testing_support::TempDirs dirs;
    // Half of the 40 bar size gives the resting y of -20 at the top, and 500 ms is 30 frames at 60
    // a second.
    Cinematic cinematic{Json{{"barSize", 40}, {"transitionTime", 500}}};
};

TEST_F(CinematicFixture, AnInstantStartPlacesTheBarsAndCallsBackBeforeReturning) {
    EXPECT_DOUBLE_EQ(top(), -20);
    EXPECT_DOUBLE_EQ(bottom(), height() + 20);
    int calls = 0;
    cinematic.start([&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cinematic.isStarted());
    EXPECT_DOUBLE_EQ(top(), 20);
    EXPECT_DOUBLE_EQ(bottom(), height() - 20);
    EXPECT_FALSE(kivo->hud->isVisible());
    EXPECT_FALSE(kivo->inventory->isVisible());
    EXPECT_FALSE(sliding());
    cinematic.stop([&] { ++calls; }, true);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(cinematic.isStarted());
    EXPECT_DOUBLE_EQ(top(), -20);
    EXPECT_TRUE(kivo->hud->isVisible());
    EXPECT_TRUE(kivo->inventory->isVisible());
}

TEST_F(CinematicFixture, ACaptionShownDuringTheSceneStaysOverTheBars) {
    // The caption is up before the scene begins, so the bars have to end up beneath something that
    // was already there.
    kivo->messages->show("|Line|");
    const auto& caption = kivo->messages->current();
    ASSERT_NE(caption, nullptr);
    cinematic.start(nullptr, true);
    cinematic.update(1);
    auto* bars = cinematic.topBar()->parent();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(caption->parent(), bars->parent());
    // Siblings later in the parent's order are drawn over earlier ones, so the caption needs the
    // greater index.
    EXPECT_GT(bars->parent()->indexOf(caption.get()), bars->parent()->indexOf(bars));
    kivo->messages->reset();
}

TEST_F(CinematicFixture, WhileStartedEveryPointerEventAndTapIsTaken) {
    const Json event = {{"x", 10}, {"y", 10}, {"phase", "began"}};
    EXPECT_FALSE(cinematic.input(event));
    EXPECT_FALSE(cinematic.tap(event));
    // This start slides, yet input is taken from the call onwards and not from the moment the bars
    // arrive.
    cinematic.start();
    EXPECT_TRUE(cinematic.input(event));
    EXPECT_TRUE(cinematic.tap(event));
    EXPECT_TRUE(cinematic.touch(event));
    cinematic.stop(nullptr, true);
    EXPECT_FALSE(cinematic.input(event));
    EXPECT_FALSE(cinematic.touch(event));
}

TEST_F(CinematicFixture, TheBarsSlideInAndOutOverTheTransitionTime) {
    int started = 0;
    cinematic.start([&] { ++started; });
    EXPECT_TRUE(cinematic.isStarted());
    stepFrames(15);
    EXPECT_EQ(started, 0);
    EXPECT_GT(top(), -20);
    EXPECT_LT(top(), 20);
    // 15 and 17 frames make 32, just past the 30 of the slide, so the callback has run once.
    stepFrames(17);
    EXPECT_EQ(started, 1);
    EXPECT_DOUBLE_EQ(top(), 20);
    EXPECT_DOUBLE_EQ(bottom(), height() - 20);
    EXPECT_FALSE(sliding());

    int stopped = 0;
    cinematic.stop([&] { ++stopped; });
    stepFrames(15);
    // Still on while the bars leave.
    EXPECT_TRUE(cinematic.isStarted());
    EXPECT_FALSE(kivo->hud->isVisible());
    stepFrames(17);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(cinematic.isStarted());
    EXPECT_TRUE(kivo->hud->isVisible());
    EXPECT_DOUBLE_EQ(bottom(), height() + 20);
    EXPECT_FALSE(sliding());
}

TEST_F(CinematicFixture, AStopMidSlideCancelsTheStartAndItsCallback) {
    int started = 0;
    cinematic.start([&] { ++started; });
    stepFrames(10);
    cinematic.stop(nullptr, true);
    // 40 frames outlast a whole slide, so a start transition that survived the stop would have
    // called back by now.
    stepFrames(40);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(cinematic.isStarted());
    EXPECT_DOUBLE_EQ(top(), -20);
    EXPECT_TRUE(kivo->hud->isVisible());
}

}  // namespace
