/*
 * Runs the application loop against the process-wide runtime, display and font objects, and checks
 * what its frames leave behind. A test either lets `run()` play a fixed number of frames or calls
 * `frame()` itself after `start()`, in which case the frame count is -1. The runtime and the fonts
 * outlive each `Application`, so the tests compare frame numbers with a starting value, remove
 * what they added, and look at the shared state again once the application has been destroyed.
 */
#include "engine/app/application.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/app/gl_window.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/fonts.h"
#include "engine/display/snapshot.h"
#include "engine/display/text.h"
#include "engine/platform/profile.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

using namespace engine;

namespace {
// The 320 by 180 window fixes the pixel positions and the content size that the tests below
// expect. Tests that need a visible window turn `headless` off again on the result.
app::Options headless(int frames) {
    app::Options o;
    o.headless = true;
    o.frames = frames;
    o.width = 320;
    o.height = 180;
    return o;
}
}  // namespace

TEST(Application, HeadlessRunStepsTheRuntimeAndSavesTheScreenshotFrame) {
    testing_support::TempDirs dirs;
    auto o = headless(5);
    o.screenshotFrame = 3;
    o.screenshotFile = (dirs.root() / "shot.png").string();
    app::Application a(o);
    ASSERT_TRUE(a.start());
    EXPECT_FALSE(platform().renderer.empty());
    // Something that changes per frame: the rectangle's colour is the frame number.
    auto r = display::newRect(nullptr, 284, 160, 600, 400);
    // The runtime's counter need not stand at zero here, so the colour is worked out from the
    // distance to this value: 1 in the first frame, 3 in the third.
    const auto first = runtime().frame();
    auto listener = runtime().events().addEventListener("enterFrame", [r, first](const Json& e) {
        float f = static_cast<float>(e["frame"].get<std::uint64_t>() - first);
        r->setFillColor({f / 10, 0, 0, 1});
        return false;
    });
    EXPECT_EQ(a.run(), 0);
    // The runtime outlives this test, so a listener left behind would go on recolouring the
    // rectangle in later frames.
    runtime().events().removeEventListener(listener);
    r->removeSelf();
    EXPECT_EQ(a.framesRun(), 5);
    EXPECT_EQ(runtime().frame() - first, 5u);
    auto shot = render::loadImageFile(dirs.root() / "shot.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 180);
    // Row 90, column 160 is the middle of the picture, with four bytes to a pixel and red first.
    // Frame 3 gives 0.3 * 255 = 76.5, while frame 5 would give 127.5, far outside the tolerance.
    EXPECT_NEAR(shot->pixels()[(90 * 320 + 160) * 4], 0.3 * 255, 1.5);  // frame 3, not 5
}

// Nobody sees a headless window, so its frames are not drawn into it; what they draw offscreen is
// kept: a snapshot drawn once in the first frame still shows in a capture frames later.
TEST(Application, AHeadlessRunLeavesItsWindowUndrawnButKeepsWhatItsFramesDrewOffscreen) {
    struct Case {
        bool headless;
    } cases[] = {{false}, {true}};
    // Slot 0 holds the windowed count and slot 1 the headless one; they are judged after both
    // runs.
    std::size_t drawnCalls[2] = {0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headless ? "headless" : "windowed");
        auto o = headless(-1);
        o.headless = c.headless;
        app::Application a(o);
        ASSERT_TRUE(a.start());
        auto& renderer = a.window()->renderer();
        EXPECT_EQ(renderer.drawsScreen(), !c.headless);
        auto snap = display::newSnapshot(nullptr, 200, 200);
        snap->x = 284;
        snap->y = 160;
        auto inside = display::newRect(snap->group().get(), 0, 0, 120, 120);
        inside->setFillColor({0, 1, 0, 1});
        ASSERT_TRUE(a.frame());
        EXPECT_FALSE(snap->isDirty()) << "the first frame drew the snapshot's group";
        // Later frames only show the snapshot's picture: on the screen, which a headless run leaves.
        ASSERT_TRUE(a.frame());
        ASSERT_TRUE(a.frame());
        // Read before the capture below, so that nothing the capture draws can enter the count.
        drawnCalls[c.headless ? 1 : 0] = renderer.lastDrawCalls();
        auto shot = display::Display::current().captureScreenTexture();
        ASSERT_NE(shot, nullptr);
        // The window shows 320 content units in 180 pixels, a scale of 0.5625, so the snapshot's
        // centre at (284, 160) lands at about pixel (160, 90).
        EXPECT_EQ(testing_support::pixelAt(*shot, 160, 90), (std::array<int, 4>{0, 255, 0, 255}));
        snap->removeSelf();
    }
    EXPECT_GT(drawnCalls[0], 0u);
    EXPECT_EQ(drawnCalls[1], 0u);
}

// The run ends after 2 frames, so frame 10 never comes. That has to show in the exit code and in a
// printed line, not just as an absent file.
TEST(Application, ScreenshotAfterTheLastFrameIsReported) {
    testing_support::TempDirs dirs;
    testing_support::PrintCapture capture;
    auto o = headless(2);
    o.screenshotFrame = 10;
    o.screenshotFile = (dirs.root() / "never.png").string();
    app::Application a(o);
    ASSERT_TRUE(a.start());
    EXPECT_EQ(a.run(), 1);
    EXPECT_FALSE(files::exists(dirs.root() / "never.png"));
    EXPECT_TRUE(capture.contains("before frame 10"));
}

TEST(Application, HooksSeeEventsAndTheInputFile) {
    auto o = headless(3);
    o.inputFile = "script.json";
    app::Application a(o);
    std::string input;
    int events = 0;
    // Both hooks are set before `start()`, because the input file is handed over during the start.
    a.onInputFile = [&](const std::string& p) { input = p; };
    a.onSdlEvent = [&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) ++events;
    };
    ASSERT_TRUE(a.start());
    EXPECT_EQ(input, "script.json");
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    EXPECT_TRUE(a.frame());
    EXPECT_EQ(events, 1);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // Three frames were allowed and only one has run, so the false answer comes from the quit
    // event. The frame that meets it is not counted.
    EXPECT_FALSE(a.frame());
    EXPECT_EQ(a.framesRun(), 1);
}

TEST(Application, ContentAreaFollowsTheWindow) {
    app::Application a(headless(1));
    ASSERT_TRUE(a.start());
    // The content is 320 high and takes the window's shape: 320 * 320 / 180 = 568.9, which comes
    // out as 569.
    EXPECT_EQ(display::Display::current().contentWidth(), 569);
    EXPECT_EQ(display::Display::current().contentHeight(), 320);
}

TEST(Application, ANormalRunKeepsRealTimeAndAHeadlessRunStaysStepped) {
    struct Case {
        bool headless;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        auto o = headless(-1);
        o.headless = c.headless;
        // Declared outside the block because it is judged after the application has been
        // destroyed.
        double slow = 0;
        {
            app::Application a(o);
            ASSERT_TRUE(a.start());
            // One frame runs before the time is taken, so the measured stretch holds just the
            // delay and a single frame.
            ASSERT_TRUE(a.frame());
            const double before = runtime().timeMs();
            SDL_Delay(60);  // a frame far slower than 1/60 s
            ASSERT_TRUE(a.frame());
            slow = runtime().timeMs() - before;
        }
        // A stepped frame adds exactly `kFrameMs` however long it really took. With the real clock
        // the 60 ms delay must show, with 1 ms of slack.
        if (c.headless)
            EXPECT_NEAR(slow, Runtime::kFrameMs, 1e-9);
        else
            EXPECT_GE(slow, 59.0);
        EXPECT_FALSE(runtime().usesRealClock()) << "the application leaves the clock stepped";
    }
}

TEST(Application, ShuttingDownClosesEveryFontTheTextLayerOpened) {
    // This object is shared by the whole process, so it can still be asked for its count after the
    // application is gone.
    auto& fonts = display::Fonts::instance();
    {
        app::Application a(headless(-1));
        ASSERT_TRUE(a.start());
        display::Text::Options o;
        o.text = "Closed at the end";
        auto text = display::newText(nullptr, o, 100, 100);
        ASSERT_TRUE(a.frame());
        // Opened directly, next to the font the drawn text uses, so at least two are open when the
        // application shuts down.
        ASSERT_NE(fonts.open(display::Fonts::defaultBoldFont(), 20), nullptr);
        EXPECT_GE(fonts.openCount(), 2u);
        EXPECT_NE(TTF_WasInit(), 0);
        text->removeSelf();
    }
    EXPECT_EQ(fonts.openCount(), 0u);
    EXPECT_EQ(TTF_WasInit(), 0);
    // Text after a shutdown opens its font again.
    EXPECT_NE(fonts.open(display::Fonts::defaultFont(), 12), nullptr);
    // No application is left to close this font, so the test does it and leaves nothing open for
    // the next one.
    fonts.closeAll();
}
