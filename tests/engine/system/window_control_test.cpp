/*
 * Tests WindowControl, the clipboard and the platform information, with and without an SDL window.
 * WindowControl is one shared object that remembers its settings and applies them to the window
 * given by setWindow, returning false when it has none. OffscreenWindow starts SDL video for one
 * test and undoes it afterwards, so tests without it see SDL with no video.
 */
#include "engine/system/window_control.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/system/clipboard.h"
#include "engine/system/platform_info.h"
#include "tests/support/temp_dirs.h"

using namespace engine::system;
using testing_support::PrintCapture;

namespace {

// An offscreen SDL window for the test's lifetime.
struct OffscreenWindow {
    // Stays null when SDL or the window fails to start, so tests assert on it before use.
    SDL_Window* window = nullptr;
    OffscreenWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("test", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
    }
    ~OffscreenWindow() {
        // The shared WindowControl outlives this window and must forget the pointer before the
        // window is destroyed. SDL_Quit comes last because destroying the window still needs
        // video.
        WindowControl::instance().setWindow(nullptr);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace

// False means that nothing was applied, not that the value was lost: title, mode, size and cursor
// state can all be read back.
TEST(WindowControlWithoutWindow, SettersRememberAndSayFalse) {
    auto& w = WindowControl::instance();
    EXPECT_FALSE(w.setTitle("Skelmira"));
    EXPECT_EQ(w.title(), "Skelmira");
    EXPECT_FALSE(w.setMode(WindowMode::Fullscreen));
    EXPECT_EQ(w.mode(), WindowMode::Fullscreen);
    EXPECT_FALSE(w.setSize(800, 600));
    EXPECT_EQ(w.size(), (std::pair{800, 600}));
    // A width of zero is refused outright, so the size stays at 800 by 600.
    EXPECT_FALSE(w.setSize(0, 600));
    EXPECT_EQ(w.size(), (std::pair{800, 600}));
    EXPECT_FALSE(w.setCursorVisible(false));
    EXPECT_FALSE(w.cursorVisible());
}

TEST(WindowControlWithWindow, TitleSizeAndModeReachTheWindow) {
    OffscreenWindow offscreen;
    ASSERT_NE(offscreen.window, nullptr) << SDL_GetError();
    auto& w = WindowControl::instance();
    w.setWindow(offscreen.window);
    // The title holds a dash of three UTF-8 bytes, which must reach SDL unchanged.
    EXPECT_TRUE(w.setTitle("Skelmira \xe2\x80\x93 Chapter 1"));
    EXPECT_STREQ(SDL_GetWindowTitle(offscreen.window), "Skelmira \xe2\x80\x93 Chapter 1");
    EXPECT_TRUE(w.setSize(640, 360));
    int width = 0, height = 0;
    SDL_GetWindowSize(offscreen.window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    EXPECT_TRUE(w.setMode(WindowMode::Fullscreen));
    EXPECT_TRUE(SDL_GetWindowFlags(offscreen.window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(w.mode(), WindowMode::Fullscreen);
    EXPECT_TRUE(w.setMode(WindowMode::Normal));
    EXPECT_FALSE(SDL_GetWindowFlags(offscreen.window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(w.mode(), WindowMode::Normal);
    EXPECT_TRUE(w.setCursorVisible(false));
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST(WindowControlWithWindow, TheContentAreaFollowsASizeAtOnce) {
    OffscreenWindow offscreen;
    ASSERT_NE(offscreen.window, nullptr) << SDL_GetError();
    auto& display = engine::display::Display::current();
    // The display is shared with other tests, so its pixel size is kept here and put back below.
    const auto before = display.area();
    auto& w = WindowControl::instance();
    w.setWindow(offscreen.window);
    // 4:3 widens the landscape content to 480 by 360, before any resize event is handled.
    ASSERT_TRUE(w.setSize(1024, 768));
    // Taken before configure puts the old size back, because the checks are about the area that
    // setSize left.
    const auto area = display.area();
    display.configure(before.pixelWidth, before.pixelHeight);
    EXPECT_EQ(area.pixelWidth, 1024);
    EXPECT_EQ(area.pixelHeight, 768);
    EXPECT_EQ(area.contentWidth, 480);
    EXPECT_EQ(area.contentHeight, 360);
}

TEST(WindowModes, NamesRoundTripAndUnknownIsNothing) {
    for (auto mode : {WindowMode::Normal, WindowMode::Fullscreen, WindowMode::Maximized})
        EXPECT_EQ(windowModeForName(windowModeName(mode)), mode);
    // The British spelling is accepted as a second name for the mode.
    EXPECT_EQ(windowModeForName("maximised"), WindowMode::Maximized);
    // Names are case-sensitive, and an unknown one gives an empty result and no default mode.
    EXPECT_FALSE(windowModeForName("Fullscreen"));
    EXPECT_FALSE(windowModeForName(""));
}

TEST(Clipboard, TextRoundTripsWithVideo) {
    OffscreenWindow offscreen;
    ASSERT_NE(offscreen.window, nullptr);
    // The accented letter and the quote check that UTF-8 and punctuation come back byte for byte.
    ASSERT_TRUE(setClipboardText("SAVE1234 \xc3\xa9'quote"));
    EXPECT_EQ(clipboardText(), "SAVE1234 \xc3\xa9'quote");
}

TEST(Clipboard, WithoutVideoThereIsNoneAndOneLine) {
    PrintCapture print;
    EXPECT_FALSE(setClipboardText("x"));
    EXPECT_FALSE(clipboardText());
    // One line for the failed write and one for the failed read.
    EXPECT_EQ(print.lines().size(), 2u);
}

TEST(PlatformInfo, NativeProfileGetsArchitectureAndVersionEmulatedKeepsItsOwn) {
    engine::PlatformProfile native;
    // An empty architecture stands for a profile that has to be filled in from the running system.
    native.architecture.clear();
    fillPlatformInfo(native);
    EXPECT_FALSE(native.architecture.empty());
    EXPECT_FALSE(native.osVersion.empty());

    auto ios = *engine::profileForName("ios");
    // Copied before the call, so the check holds whatever value the ios profile carries.
    const auto before = ios.architecture;
    fillPlatformInfo(ios);
    EXPECT_EQ(ios.architecture, before);
    EXPECT_EQ(ios.platform, "ios");
}
