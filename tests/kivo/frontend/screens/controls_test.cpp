/*
 * Opens the controls screen on the desktop and then on the console platform to see whether the
 * controller picture is there, and measures where the title and Back stand. The platform is read
 * when a screen is set up, so a change needs a newly registered screen.
 */
#include "kivo/frontend/screens/controls.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/platform/profile.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

class ControlsTest : public FrontendFixture {};

// Registering under the same name again puts a new screen in place of the earlier one. A reference
// from a previous call should not be used after that, and the tests do not do so.
Controls& openControls() {
    kivo->frontend->registerScreen("controls", std::make_unique<Controls>());
    kivo->frontend->showScreen("controls");
    return static_cast<Controls&>(*kivo->frontend->getScreen("controls"));
}

TEST_F(ControlsTest, TheControlsPictureShowsOnlyOnTheConsole) {
    Controls& desktop = openControls();
    EXPECT_EQ(desktop.image(), nullptr);
    ASSERT_NE(desktop.titleAndBack().title, nullptr);
    EXPECT_EQ(desktop.titleAndBack().title->getText(), "Controls");

    engine::setPlatform(*engine::profileForName("switch"));
    Controls& console = openControls();
    ASSERT_NE(console.image(), nullptr);
    EXPECT_DOUBLE_EQ(console.image()->contentBounds().width(), 700);
    EXPECT_DOUBLE_EQ(console.image()->contentBounds().height(), 360);
    ASSERT_NE(console.titleAndBack().back, nullptr);
    // Beneath the title and Back.
    EXPECT_LT(console.getVisual()->indexOf(console.image().get()),
              console.getVisual()->indexOf(console.titleAndBack().title->getVisual().get()));
}

TEST_F(ControlsTest, TheBackButtonSitsUnderTheTitlesLeftEdgeAtTheBottom) {
    Controls& controls = openControls();
    const auto title = controls.titleAndBack().title->getVisual()->contentBounds();
    const auto back = controls.titleAndBack().back->back()->contentBounds();
    const auto& area = engine::display::Display::current();
    // Both left edges are measured from the safe area and not from the screen's edge, so they hold
    // on displays with a notch or border.
    EXPECT_NEAR(back.xMin, area.safeScreenOriginX() + 20, 0.5);
    EXPECT_NEAR(title.xMin, area.safeScreenOriginX() + 20, 0.5);
    EXPECT_NEAR(title.yMin, area.safeScreenOriginY() + 10, 0.5);
    // Clear of the band at the bottom that the saving notice and the version line use.
    EXPECT_NEAR(back.yMax, Screen::footerTop(), 1);
}

}  // namespace
