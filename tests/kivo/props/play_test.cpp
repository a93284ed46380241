// The prop kinds' stage entered in the built game, headless, through the lobby's door.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

// Looks for the game beside the running test executable, through Linux's /proc link. If the link
// cannot be read the path is empty, which does not exist, so the test below is skipped.
fs::path gameBinary() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path() / "skelmira";
}

// Single quotes keep a path with spaces as one shell argument.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

TEST(PropsPlay, TheLobbyDoorLeadsToTheStageWithEveryKindOfProp) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    const fs::path shot = dirs.root() / "props.png";
    const fs::path script = fs::path(SKELMIRA_FIXTURES) / "props" / "props_play.input";
    // The picture is taken at frame 120 of 122, so the run goes on past the capture before it
    // ends.
    const std::string command = quoted(gameBinary()) + " --headless --frames 122 --documents " +
                                quoted(dirs.documents()) + " --input " + quoted(script) +
                                " --screenshot 120 " + quoted(shot) + " > /dev/null 2>&1";
    // A zero status is required before the image is read, so a failed run is reported as such.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto image = engine::render::loadImageFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(testing_support::matchesReference(*image, "props-in-game", 8));
}

}  // namespace
