/*
 * Checks the two steps from arguments to a configured engine. `parseCommandLine` turns a list of
 * strings into options, or prints one line and gives an empty result. `applyOptions` then writes
 * those options into the process-wide platform profile and file directories, which is where the
 * tests read them back.
 */
#include "engine/app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/display/image.h"
#include "engine/platform/profile.h"
#include "tests/support/temp_dirs.h"

using engine::app::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    // `--screenshot` takes two values, the frame and the file, while `--headless` and
    // `--simulator` take none. A miscounted option would shift all that follow it.
    auto o = parseCommandLine({"--headless", "--frames", "120", "--screenshot", "60", "shot.png", "--input",
                               "in.json", "--platform", "android", "--simulator", "--documents", "/tmp/d",
                               "--resources", "/tmp/r", "--demo", "media"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshotFrame, 60);
    EXPECT_EQ(o->screenshotFile, "shot.png");
    EXPECT_EQ(o->inputFile, "in.json");
    EXPECT_EQ(o->platform, "android");
    EXPECT_TRUE(o->simulator);
    EXPECT_EQ(o->documents, "/tmp/d");
    EXPECT_EQ(o->resources, "/tmp/r");
    EXPECT_EQ(o->demo, "media");
    // An empty list is valid and leaves the defaults, with -1 for the frame count.
    auto none = parseCommandLine({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_EQ(none->frames, -1);
}

TEST(CommandLine, BadArgumentsGiveOneLineEach) {
    // The cases cover a missing value, a value that is no number, one out of range (a negative
    // count, frame 0) and names that are not known. `--screenshot 60` fails because its file name
    // is missing.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--screenshot", "60"},
        {"--screenshot", "0", "a.png"},
        {"--platform", "amiga"},
        {"--bogus"},
        {"--input"},
        {"--demo"},
        {"--demo", "tetris"},
    };
    for (const auto& args : cases) {
        // A fresh capture for each case keeps the lines of earlier cases out of the count.
        testing_support::PrintCapture capture;
        EXPECT_FALSE(parseCommandLine(args)) << args[0];
        EXPECT_EQ(capture.lines().size(), 1u) << args[0];
    }
}

TEST(CommandLine, UnknownPlatformListsTheNames) {
    testing_support::PrintCapture capture;
    EXPECT_FALSE(parseCommandLine({"--platform", "amiga"}));
    ASSERT_EQ(capture.lines().size(), 1u);
    // The names come from the engine's own list, so a platform added there must appear in the
    // message too.
    for (const auto& name : engine::platformNames()) EXPECT_TRUE(capture.contains(name)) << name;
}

TEST(CommandLine, ApplyingSetsPlatformEnvironmentAndDirectories) {
    testing_support::TempDirs dirs;
    auto o = parseCommandLine(
        {"--platform", "ios", "--simulator", "--headless", "--documents", (dirs.root() / "docs").string()});
    ASSERT_TRUE(o);
    ASSERT_TRUE(engine::app::applyOptions(*o));
    EXPECT_EQ(engine::platform().platform, "ios");
    EXPECT_EQ(engine::platform().environment, "simulator");
    EXPECT_TRUE(engine::platform().headless);
    EXPECT_EQ(engine::files::directory(engine::files::Base::Documents), dirs.root() / "docs");
    // The documents folder must exist on disk once the options are applied, not merely be
    // recorded.
    EXPECT_TRUE(engine::files::isDirectory(dirs.root() / "docs"));
}

TEST(CommandLine, ARelativeResourcesFolderFindsItsImagesOnce) {
    testing_support::TempDirs dirs;
    namespace fs = std::filesystem;
    const fs::path image = fs::path(SKELMIRA_FIXTURES) / "props/unit/images/plain.png";
    fs::create_directories(dirs.root() / "res/game");
    fs::copy_file(image, dirs.root() / "res/game/plain.png");
    // The working directory belongs to the whole process. It is put back before the result is
    // asserted, so that a failed assertion cannot leave the later tests in the temporary folder.
    const fs::path saved = fs::current_path();
    fs::current_path(dirs.root());
    auto o = parseCommandLine({"--resources", "res", "--documents", (dirs.root() / "docs").string()});
    ASSERT_TRUE(o);
    const bool applied = engine::app::applyOptions(*o);
    fs::current_path(saved);
    ASSERT_TRUE(applied);
    // The relative `res` was resolved against the directory that was current while the options
    // were applied, and is kept as a full path.
    EXPECT_EQ(engine::files::directory(engine::files::Base::Resource), dirs.root() / "res");
    // Once the working directory has moved on, too.
    auto picture = engine::display::Image::fromFile("game/plain.png", 30, 20);
    EXPECT_FALSE(picture->isStandIn());
    // The resources folder appears once in the path: `res/game/plain.png`, not
    // `res/res/game/plain.png`.
    EXPECT_EQ(picture->path(), dirs.root() / "res/game/plain.png");
}
