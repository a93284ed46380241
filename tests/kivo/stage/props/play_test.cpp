// The prop kinds' stage entered in the built game, headless, through the lobby's door.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::gameBinary;
using testing_support::quoted;

// Runs the real game as a separate process, with its documents and the screenshot in temporary
// folders. The input script walks it through the door. The shot is taken at frame 120 of 122, so
// the run goes on a little past it, and the exit code must be 0 before the picture is loaded and
// compared. Without a built game the test is skipped.
TEST(PropsPlay, TheLobbyDoorLeadsToTheStageWithEveryKindOfProp) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    const fs::path shot = dirs.root() / "props.png";
    const fs::path script = fs::path(SKELMIRA_FIXTURES) / "props" / "props_play.input";
    ASSERT_EQ(testing_support::runGame("--headless --frames 122 --documents " + quoted(dirs.documents()) +
                                       " --input " + quoted(script) + " --screenshot 120 " + quoted(shot)),
              0);
    auto image = engine::render::loadImageFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(testing_support::matchesReference(*image, "props-in-game", 8));
}

}  // namespace
