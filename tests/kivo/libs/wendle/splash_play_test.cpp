// The built game started with the splash on, as a player starts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::quoted;

// Runs the game binary against a documents directory of its own. Runs within one test share that
// directory, so a later run finds the files an earlier one left.
class SplashPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
        // Made here so that a test can write a counter before the game has ever run.
        fs::create_directories(dirs.documents());
    }
    // A headless run on the repository's own resources, where "wendle.cfg" plays the splash.
    int run(const std::string& arguments) {
        return testing_support::runGame("--resources " + quoted(SKELMIRA_SOURCE_DIR) +
                                        " --headless --documents " + quoted(dirs.documents()) + " " +
                                        arguments);
    }
    std::string counter() const {
        auto text = engine::files::readTextIfExists(dirs.documents() / "wendle.dat");
        // A text no counter can hold, so a missing file shows up clearly in a failed comparison.
        return text ? *text : "<missing>";
    }
    static fs::path script(const char* name) { return fs::path(SKELMIRA_FIXTURES) / "wendle" / name; }
    testing_support::TempDirs dirs;
};

TEST_F(SplashPlay, TheSplashComesBeforeTheMainMenu) {
    const fs::path splash = dirs.root() / "splash.png";
    const fs::path menu = dirs.root() / "menu.png";
    // The picture is taken at frame 60 and the run ends soon after, while the splash is still up.
    ASSERT_EQ(run("--frames 62 --screenshot 60 " + quoted(splash)), 0);
    auto first = engine::render::loadImageFile(splash);
    ASSERT_TRUE(first);
    // The orange back fills the corners.
    const auto corner = testing_support::pixelAt(*first, 20, 20);
    EXPECT_GT(corner[0], 230);
    EXPECT_NEAR(corner[1], 165, 12);
    EXPECT_LT(corner[2], 40);
    EXPECT_FALSE(fs::exists(dirs.documents() / "currentSlot.dat"));

    // A second run from the start, long enough to get past the splash. The first left no
    // "currentSlot.dat", so the file checked below comes from this run.
    ASSERT_EQ(run("--frames 262 --screenshot 260 " + quoted(menu)), 0);
    auto later = engine::render::loadImageFile(menu);
    ASSERT_TRUE(later);
    const auto dark = testing_support::pixelAt(*later, 20, 20);
    EXPECT_LT(dark[0], 40);
    EXPECT_TRUE(fs::exists(dirs.documents() / "currentSlot.dat"));
}

TEST_F(SplashPlay, TheFirstPuzzleSolvedByMouseMovesTheCounterOn) {
    // No counter is written first, so the run begins with puzzle 1, and solving it must store 2.
    ASSERT_EQ(run("--frames 80 --input " + quoted(script("rings_mouse.input"))), 0);
    EXPECT_EQ(counter(), "2");
}

TEST_F(SplashPlay, AGamePadSolvesTheKeypad) {
    // Starts at the second puzzle, so the expected 3 shows the counter going up by one from what
    // was stored.
    std::ofstream(dirs.documents() / "wendle.dat") << "2";
    ASSERT_EQ(run("--frames 80 --input " + quoted(script("keypad_controller.input"))), 0);
    EXPECT_EQ(counter(), "3");
}

}  // namespace
