// The real terminal on the running core, opened in the simulator as a developer opens it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/terminal/terminal_panel.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

// Runs each test on a started core with the terminal enabled. Commands go in either through
// `type()`, which needs an open panel with focus, or straight through `Pockle.Terminal.execute()`,
// which does not.
class CoreTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        // The profile is changed and installed before `loadCore()`, so the core starts as in the
        // simulator; elsewhere the terminal is disabled and Tab would open nothing.
        auto profile = *engine::profileForName("linux");
        profile.environment = "simulator";
        engine::setPlatform(profile);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
    }

    static void steps(int n) {
        for (int i = 0; i < n; ++i) engine::runtime().step();
    }
    // Only injects the key. Callers step frames afterwards, both for the press to take effect and
    // for the panel to finish sliding.
    static void pressTab() {
        engine::input().injectKey("tab", "down");
        engine::input().injectKey("tab", "up");
    }
    // Types into the terminal's field and presses Return, as the keyboard would.
    static void type(const std::string& line) {
        // The assertions stop this helper, not the calling test, when the panel is closed or lacks
        // focus; the caller then goes on to its own checks.
        auto* panel = Pockle.Terminal.panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->field().hasFocus());
        panel->field().insert(line);
        panel->field().submit();
    }
    static bool historyHas(const std::string& line) {
        const auto& h = Pockle.Terminal.history();
        return std::find(h.begin(), h.end(), line) != h.end();
    }

    testing_support::TempDirs dirs;
};

TEST_F(CoreTerminal, TheTabKeyOpensItAndTypedCommandsRun) {
    EXPECT_FALSE(Pockle.Terminal.isDisabled());
    pressTab();
    steps(20);  // the panel slides down
    ASSERT_TRUE(Pockle.Terminal.isVisible());

    type("help");
    EXPECT_TRUE(historyHas("help"));
    // This refers to the entry inside the history, so it is read before the next command adds to
    // that history.
    const std::string& listing = Pockle.Terminal.history().back();
    // `rfind` with position 0 can match only at the very start, so this tests for a prefix.
    ASSERT_EQ(listing.rfind("Valid commands: ", 0), 0u) << listing;
    for (const char* name : {"takeScreenshot", "resetGame", "importGame", "exportGame", "setFlag", "print"})
        EXPECT_NE(listing.find(name), std::string::npos) << name;

    type("help resetGame");
    EXPECT_EQ(Pockle.Terminal.history().back(), "Reset the game.");

    // The quotes keep "Hello, world!" together as one argument. The two arguments are then joined
    // by a space, a tab and a space.
    type("print \"Hello, world!\" 14");
    EXPECT_EQ(Pockle.Terminal.history().back(), "Hello, world! \t 14");
    // The panel shows what was printed.
    EXPECT_NE(Pockle.Terminal.panel()->historyText().find("Hello, world!"), std::string::npos);

    pressTab();
    steps(20);
    EXPECT_FALSE(Pockle.Terminal.isVisible());
    EXPECT_EQ(Pockle.Terminal.panel(), nullptr);
}

TEST_F(CoreTerminal, ThePanelStaysAboveTheMainMenu) {
    pressTab();
    steps(20);
    ASSERT_NE(Pockle.Terminal.panel(), nullptr);
    kivo->frontend->showScreen("mainMenu");
    steps(1);
    const auto& stage = *engine::display::Display::current().stage();
    // A higher index means drawn later, and so on top. The panel's index is also checked to be 0
    // or more, so a panel absent from the stage is reported as such.
    const long panel = stage.indexOf(Pockle.Terminal.panel()->group().get());
    const long menu = stage.indexOf(kivo->frontend->getScreen("mainMenu")->getVisual().get());
    ASSERT_GE(panel, 0);
    EXPECT_GT(panel, menu);
}

TEST_F(CoreTerminal, ResetGameStartsAfreshInTheLivingRoom) {
    kivo->flags->set("door", true);
    pressTab();
    steps(20);
    type("resetGame");
    EXPECT_FALSE(Pockle.Terminal.isVisible());  // hidden at once
    // A flag that is not set reads as null, so this shows that the value set before the reset is
    // gone.
    EXPECT_TRUE(kivo->flags->get("door").is_null());
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_EQ(kivo->flags->get("theatre-currentStage"), "city/apartment2/livingRoom");
}

TEST_F(CoreTerminal, TakeScreenshotSavesThePictureIntoTheDocuments) {
    // Taking a screenshot needs a renderer, so the context is created first and a frame is stepped
    // before the command runs.
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    steps(1);
    Pockle.Terminal.execute("takeScreenshot");
    EXPECT_EQ(Pockle.Terminal.history().back(), "Screenshot taken.");
    int shots = 0;
    for (const auto& name : engine::files::list(dirs.documents())) {
        // Other files in the folder, such as the slot's, are passed over. The count then demands
        // exactly one picture, which is loaded back to prove that it decodes and has the expected
        // size.
        if (!name.starts_with("screenshot-") || !name.ends_with(".png")) continue;
        ++shots;
        auto image = engine::render::loadImageFile(dirs.documents() / name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 569);
        EXPECT_EQ(image->height(), 320);
    }
    EXPECT_EQ(shots, 1);
}

TEST_F(CoreTerminal, WithoutARendererAScreenshotFailsWithALineAndNoFile) {
    // No GL context is created in this test, which is what makes the screenshot fail: it returns
    // false, prints something and leaves no file.
    testing_support::PrintCapture printed;
    EXPECT_FALSE(kivo->takeScreenshot());
    EXPECT_FALSE(printed.lines().empty());
    for (const auto& name : engine::files::list(dirs.documents()))
        EXPECT_FALSE(name.starts_with("screenshot-"));
}

// A destroyed core leaves nothing behind that would call into it: no listener, no saving
// notice timer, no terminal command (its own nor those of the flags and the theatre).
TEST_F(CoreTerminal, DestroyLeavesNothingThatCallsIntoTheCore) {
    // Counted while the core is still running, so its listeners are included and the total must
    // fall once it is unloaded.
    const auto listenersBefore = engine::runtime().events().listenerCount();
    // Saving starts the notice timer. The assertions that follow confirm that timer and commands
    // exist first, since their absence later would otherwise prove nothing.
    kivo->save();
    ASSERT_TRUE(Pockle.Timer.get("kivo-savingNotice").has_value());
    for (const char* name :
         {"exportGame", "importGame", "takeScreenshot", "resetGame", "setFlag", "loadStage"})
        ASSERT_TRUE(Pockle.Terminal.hasCommand(name)) << name;

    unloadCoreForTesting();
    EXPECT_FALSE(Pockle.Timer.get("kivo-savingNotice").has_value());
    for (const char* name : {"exportGame", "importGame", "takeScreenshot", "resetGame", "setFlag", "getFlag",
                             "resetFlags", "loadStage"})
        EXPECT_FALSE(Pockle.Terminal.hasCommand(name)) << name;
    EXPECT_LT(engine::runtime().events().listenerCount(), listenersBefore);
    // What would have used the destroyed core is gone: nothing runs on.
    Pockle.Terminal.execute("exportGame");
    // Gives any timer or listener left behind 90 frames in which to call into the destroyed core.
    steps(90);
}

}  // namespace
