#include "engine/app/application.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "tests/support/temp_dirs.h"

using namespace engine;

namespace {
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
    auto listener = runtime().events().addEventListener("enterFrame", [r](const Json& e) {
        float f = e["frame"].get<float>();
        r->setFillColor({f / 10, 0, 0, 1});
        return false;
    });
    EXPECT_EQ(a.run(), 0);
    runtime().events().removeEventListener(listener);
    EXPECT_EQ(a.framesRun(), 5);
    EXPECT_EQ(runtime().frame(), 5u);
    auto shot = render::loadImageFile(dirs.root() / "shot.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 180);
    EXPECT_NEAR(shot->pixels()[(90 * 320 + 160) * 4], 0.3 * 255, 1.5);  // frame 3, not 5
}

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
    EXPECT_FALSE(a.frame());
    EXPECT_EQ(a.framesRun(), 1);
}

TEST(Application, ContentAreaFollowsTheWindow) {
    app::Application a(headless(1));
    ASSERT_TRUE(a.start());
    EXPECT_EQ(display::Display::current().contentWidth(), 569);
    EXPECT_EQ(display::Display::current().contentHeight(), 320);
}
