// The game as a player starts it: the built executable, run headless with its own options.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::gameBinary;
using testing_support::quoted;

int run(const std::string& arguments) {
    return testing_support::runGame(arguments);
}

class Game : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running. gameBinary() answers an empty path when it
    // cannot find the test's own executable, and that ends in a skip too.
    void SetUp() override {
        if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    }
    // GoogleTest builds a new fixture for each test, so no run sees the documents another one
    // wrote.
    testing_support::TempDirs dirs;
};

TEST_F(Game, AHeadlessRunSavesTheSlotAndShowsTheMainMenu) {
    const fs::path shot = dirs.root() / "shot.png";
    // The screenshot is asked for at frame 3 of 5, before the run ends.
    ASSERT_EQ(run("--headless --frames 5 --documents " + quoted(dirs.documents()) + " --screenshot 3 " +
                  quoted(shot)),
              0);
    auto slot = engine::files::readTextIfExists(dirs.documents() / "currentSlot.dat");
    ASSERT_TRUE(slot);
    EXPECT_EQ(*slot, "1");
    EXPECT_TRUE(fs::exists(dirs.documents() / "slot1.pockleData"));
    EXPECT_GT(fs::file_size(dirs.documents() / "slot1.pockleData"), 0u);

    auto image = engine::render::loadImageFile(shot);
    // The checks on the pointer and the size must stop the test on failure, because pixelAt reads
    // at fixed coordinates without checking bounds.
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 1280);
    ASSERT_EQ(image->height(), 720);
    // The dark menu background fills the screen; the title in light letters lies above the middle.
    auto corner = testing_support::pixelAt(*image, 1200, 40);
    EXPECT_LT(corner[0], 40);
    EXPECT_LT(corner[2], 50);
    int light = 0;
    // The box is 280 by 60, or 16800 pixels, and just over 200 of them must have a strong red
    // channel. That leaves room for changes in the lettering while an empty background still
    // fails.
    for (int x = 500; x < 780; ++x)
        for (int y = 220; y < 280; ++y)
            if (testing_support::pixelAt(*image, x, y)[0] > 200) ++light;
    EXPECT_GT(light, 200);
}

// The options text goes into the command line as it stands, and opens tells whether the panel must
// appear with it.
struct TerminalCase {
    const char* name;
    const char* options;
    bool opens;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const TerminalCase& c, std::ostream* os) {
    *os << c.name;
}

// Game already derives from testing::Test, so only the parameter interface is added; the skip for
// an absent binary applies here as well.
class GameTerminal : public Game, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(GameTerminal, TheTabKeyOpensTheTerminalInTheSimulatorOnly) {
    const fs::path script = dirs.root() / "input.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game is started to read it.
    std::ofstream(script) << "# the terminal's key\n2 key tab\n";
    const fs::path shot = dirs.root() / "terminal.png";
    ASSERT_EQ(
        run(std::string("--headless ") + GetParam().options + " --frames 40 --documents " +
            quoted(dirs.documents()) + " --input " + quoted(script) + " --screenshot 35 " + quoted(shot)),
        0);
    auto image = engine::render::loadImageFile(shot);
    ASSERT_NE(image, nullptr);
    // The panel darkens the top of the screen, over the menu's background.
    auto top = testing_support::pixelAt(*image, 1200, 40);
    auto below = testing_support::pixelAt(*image, 1200, 600);
    // The top must be darker in blue by more than 8 to count as open: 20 against 40 does, 36
    // against 40 does not. Comparing with opens makes the same line prove that the panel is absent
    // in the other case.
    EXPECT_EQ(top[2] + 8 < below[2], GetParam().opens) << top[2] << " vs " << below[2];
}

INSTANTIATE_TEST_SUITE_P(Modes, GameTerminal,
                         ::testing::Values(TerminalCase{"simulator", "--simulator", true},
                                           TerminalCase{"device", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, AMissingInputScriptEndsTheRunWithAnError) {
    EXPECT_NE(run("--headless --frames 3 --documents " + quoted(dirs.documents()) + " --input " +
                  quoted(dirs.root() / "no-such-script.txt")),
              0);
}

TEST_F(Game, ABadOptionEndsTheRunWithoutTouchingTheDocuments) {
    EXPECT_NE(run("--frames notANumber --documents " + quoted(dirs.documents())), 0);
    // The first test shows that a good run writes this file, so its absence means the run ended
    // before saving.
    EXPECT_FALSE(fs::exists(dirs.documents() / "currentSlot.dat"));
}

}  // namespace
