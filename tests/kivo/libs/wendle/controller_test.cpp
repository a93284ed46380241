// The framework hands a controller's "interact" to the splash while it is up.

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/puzzle.h"
#include "kivo/libs/wendle/puzzles/concentric.h"
#include "kivo/libs/wendle/splash_art.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using wendle::puzzles::Concentric;

// The game as shipped: the repository's "wendle.cfg" plays the splash.
class SplashController : public ::testing::Test {
  protected:
    // Kept apart from start() so that a derived fixture can change the setup before the game is
    // loaded.
    void SetUp() override { start(); }
    // The resource directory has to point at the source tree before loadCore() runs, because that
    // is where "wendle.cfg" is read from. A failed assertion here returns only from this helper,
    // but GoogleTest then skips the test body, so tests can use kivo and Wendle without checking
    // them again.
    void start() {
        engine::files::Directories d = engine::files::directories();
        d.resource = SKELMIRA_SOURCE_DIR;
        engine::files::configure(d);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        ASSERT_TRUE(Wendle.isActive());
        // Twenty frames are about 333 ms at 60 frames a second, which gives the splash time to
        // start showing before any input arrives.
        testing_support::stepFrames(20);
    }
    // The mouse is moved first because the button event carries no position. The button stays down
    // until releaseA(), so moves made in between belong to the same press.
    static void pressA(double x, double y) {
        engine::input().injectMouse(x, y);
        engine::input().injectControllerButton("buttonA", "down");
        testing_support::stepFrames(2);
    }
    static void releaseA() {
        engine::input().injectControllerButton("buttonA", "up");
        testing_support::stepFrames(2);
    }
    static engine::display::Point logoCentre() {
        const auto b = Wendle.art()->logo()->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // Gives null both when no puzzle is open and when the open one is of another kind, so a
    // non-null check covers both.
    static Concentric* rings() { return dynamic_cast<Concentric*>(Wendle.puzzle()); }
    testing_support::TempDirs dirs;
};

TEST_F(SplashController, TheAButtonTapsTheLogoAndPlaysThePuzzleAtTheMouse) {
    const auto logo = logoCentre();
    pressA(logo.x, logo.y);
    releaseA();
    ASSERT_NE(rings(), nullptr);
    // The first press and release only opened the puzzle. The next ones are measured from the
    // content centre: 50 to the right meets ring 3 and the centre itself meets ring 1.
    ASSERT_TRUE(rings()->group()->isVisible);
    const auto& screen = engine::display::Display::current();
    const double cx = screen.contentCenterX(), cy = screen.contentCenterY();
    pressA(cx + 50, cy);
    releaseA();
    pressA(cx, cy);
    // Held down, the cursor's moves reach the puzzle too.
    engine::input().injectMouse(cx + 30, cy);
    // The button is still down from the press on the centre, so this move drags into ring 2 and
    // completes {3, 1, 2}. Releasing before the move would leave the sequence at {3, 1}.
    testing_support::stepFrames(2);
    releaseA();
    EXPECT_EQ(rings()->sequence(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(rings()->completed(), true);
    EXPECT_EQ(kivo->getFrames(), 0);
}

// The mouse button is "interact" too, but its press is already a touch.
TEST_F(SplashController, AMouseClickReachesTheSplashOnce) {
    const auto logo = logoCentre();
    // Press and release are two mouse records, the second with the primary button up again. If the
    // click were also delivered as "interact", the second tap would go to the puzzle that the
    // first had opened, and the empty sequence below checks for that.
    engine::input().injectMouse(logo.x, logo.y, {.primary = true});
    testing_support::stepFrames(2);
    engine::input().injectMouse(logo.x, logo.y);
    testing_support::stepFrames(2);
    ASSERT_NE(rings(), nullptr);
    ASSERT_TRUE(rings()->group()->isVisible);
    EXPECT_TRUE(rings()->sequence().empty());
}

// On the console the pad steers the game's own cursor, and "interact" acts where it stands.
class SplashOnConsole : public SplashController {
  protected:
    void SetUp() override {
        // The platform must be set before start(), since loadCore() runs in there and has to see
        // the console profile.
        engine::setPlatform(*engine::profileForName("switch"));
        start();
    }
};

TEST_F(SplashOnConsole, TheAButtonTapsTheLogoWhereTheCursorStands) {
    const auto logo = logoCentre();
    // No mouse is injected in this test: the position comes from the game's cursor alone.
    Pockle.Cursor.setPosition(logo.x, logo.y);
    engine::input().injectControllerButton("buttonA", "down");
    testing_support::stepFrames(2);
    engine::input().injectControllerButton("buttonA", "up");
    testing_support::stepFrames(2);
    ASSERT_NE(rings(), nullptr);
    EXPECT_TRUE(rings()->group()->isVisible);
}

}  // namespace
