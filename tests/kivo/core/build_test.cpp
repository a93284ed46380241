/*
 * Checks three things: the values read from the shipped configuration, the cap on image variants
 * for each listed platform, and the mode a window opens in. The suffix cases set the platform
 * first and then the size of the shared display, because the variant in use follows from both. The
 * window tests talk to Window through Pockle.Settings, which the fixture initialises before a
 * Window exists. A Window picks its mode while it is constructed, so the tests about opening store
 * their settings first and construct afterwards.
 */
#include "kivo/core/build.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/display/display.h"
#include "engine/platform/profile.h"
#include "engine/system/window_control.h"
#include "kivo/core/game.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/window.h"
#include "tests/support/temp_dirs.h"

namespace {

TEST(BuildTest, ReadsTheShippedConfiguration) {
    testing_support::TempDirs dirs;
    Build build;
    EXPECT_EQ(build.versionNumber(), "1.1.3");
    EXPECT_TRUE(build.isRelease());
    EXPECT_FALSE(build.isBeta());
    // Without a configured build number the local time stands in.
    EXPECT_EQ(build.buildNumber().size(), std::string("2024.03.07.1530").size());
    Game game;
    EXPECT_EQ(game.getName(), "|Skelmira|");
    EXPECT_EQ(game.getNickname(), "skelmira");
}

struct SuffixCase {
    const char* platform;
    int windowWidth;  // 16:9, so 569 pixels give one pixel per content unit
    const char* chosen;
    // The cap from maxImageSuffix, which is separate from the variant in use: at 569 pixels linux
    // draws the plain image and still has a cap of 4.
    int expected;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.platform;
}

class MaxImageSuffix : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(MaxImageSuffix, LowersFourToTwoOnAndroidAndTheWeb) {
    testing_support::TempDirs dirs;
    engine::setPlatform(*engine::profileForName(GetParam().platform));
    auto& display = engine::display::Display::current();
    // The height is an integer division, so 569 gives 320, 1138 gives 640 and 2276 gives 1280.
    display.configure(GetParam().windowWidth, GetParam().windowWidth * 9 / 16);
    ASSERT_EQ(display.imageSuffix(), GetParam().chosen);
    Build build;
    EXPECT_EQ(build.maxImageSuffix(), GetParam().expected);
    EXPECT_EQ(build.maxImageSuffixText(), "@" + std::to_string(GetParam().expected) + "x");
}

// The ios and switch rows share a width of 1138 pixels yet choose @2x and @3x, so the width alone
// does not decide the suffix.
INSTANTIATE_TEST_SUITE_P(Platforms, MaxImageSuffix,
                         ::testing::Values(SuffixCase{"linux", 569, "", 4},
                                           SuffixCase{"android", 2276, "@4x", 2},
                                           SuffixCase{"web", 569, "", 2}, SuffixCase{"ios", 1138, "@2x", 2},
                                           SuffixCase{"switch", 1138, "@3x", 3}),
                         [](const auto& info) { return std::string(info.param.platform); });

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { Pockle.Settings.init(); }
    testing_support::TempDirs dirs;
};

TEST_F(WindowTest, AFirstRunStoresTheWindowsOwnMode) {
    Window window;
    EXPECT_EQ(Pockle.Settings.get("windowMode"), "normal");
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(engine::system::WindowControl::instance().title(), "Skelmira");
}

TEST_F(WindowTest, TheStoredModeIsAppliedWhenTheConfigurationNamesNone) {
    Pockle.Settings.set("windowMode", "fullscreen");
    Window window;
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(engine::system::WindowControl::instance().mode(), engine::system::WindowMode::Fullscreen);
}

TEST_F(WindowTest, SetNormalSwitchesForcedFullScreenOff) {
    Window window;
    window.setFullScreen();
    // The flag is set once the window is already full screen, so the toggle has both the mode and
    // the flag to undo.
    Pockle.Settings.set("windowFullscreenForced", true);
    window.toggleFullScreen();
    EXPECT_EQ(window.getMode(), "normal");
    EXPECT_EQ(Pockle.Settings.get("windowFullscreenForced"), false);
    EXPECT_EQ(Pockle.Settings.get("windowMode"), "normal");
}

TEST_F(WindowTest, ASteamBuildOpensWindowedUntilFullScreenWasAccepted) {
    Pockle.Settings.set("windowMode", "fullscreen");
    Pockle.Device.setSteamClientPresent(true);
    {
        Window window;
        EXPECT_FALSE(window.isFullScreen());
    }
    // Stored again so that the second window starts from the same mode whatever the first one
    // wrote; the forced flag is then the difference under test.
    Pockle.Settings.set("windowMode", "fullscreen");
    Pockle.Settings.set("windowFullscreenForced", true);
    {
        Window window;
        EXPECT_TRUE(window.isFullScreen());
    }
    // The device object outlives this test. A failed EXPECT does not return, so this line is
    // reached even then.
    Pockle.Device.setSteamClientPresent(false);
}

}  // namespace
