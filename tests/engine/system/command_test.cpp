/*
 * Runs real programs through runCommand and checks what comes back: whether it started, the exit
 * code, the two outputs and the time limit. The tests work in a temporary folder and need the
 * usual Unix tools on the machine.
 */
#include "engine/system/command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dirs.h"

using engine::system::runCommand;
using testing_support::PrintCapture;
using testing_support::TempDirs;

TEST(RunCommand, RunsInTheGivenWorkingDirectory) {
    TempDirs dirs;
    const auto dir = dirs.root() / "caches";
    const auto r = runCommand({"pwd"}, dir);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    // Cuts the newline pwd adds, and resolves links on the expected side because pwd can report
    // the real path.
    EXPECT_EQ(std::filesystem::path(r.output.substr(0, r.output.size() - 1)),
              std::filesystem::canonical(dir));
}

TEST(RunCommand, FilesLandInTheWorkingDirectory) {
    TempDirs dirs;
    const auto r = runCommand({"touch", "pb_1700000000.txt"}, dirs.root() / "caches");
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(std::filesystem::exists(dirs.root() / "caches" / "pb_1700000000.txt"));
}

TEST(RunCommand, ArgumentsAreNeverReadByAShell) {
    TempDirs dirs;
    const std::string tricky = "it's $(touch pwned); `touch pwned2` | > out && echo x";
    // printf gives its argument back unchanged. A shell in between would have expanded it and left
    // files in the working directory.
    const auto r = runCommand({"printf", "%s", tricky}, dirs.root());
    EXPECT_EQ(r.output, tricky);
    EXPECT_FALSE(std::filesystem::exists(dirs.root() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dirs.root() / "pwned2"));
    EXPECT_FALSE(std::filesystem::exists(dirs.root() / "out"));
}

TEST(RunCommand, ExitCodeAndBothOutputsAreKeptApart) {
    TempDirs dirs;
    // Here sh is the program itself, used to write to both outputs and pick an exit code.
    const auto r = runCommand({"sh", "-c", "echo out; echo err >&2; exit 3"}, dirs.root());
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "out\n");
    EXPECT_EQ(r.errorOutput, "err\n");
}

TEST(RunCommand, InputGoesToStandardInputWithoutDeadlockingOnLargeOutput) {
    TempDirs dirs;
    std::string big;
    // 200000 bytes are more than a pipe usually holds, and cat writes while it reads. Sending all
    // input before reading any output would leave both sides waiting.
    for (int i = 0; i < 200000; ++i) big += static_cast<char>('a' + i % 26);
    const auto r = runCommand({"cat"}, dirs.root(), big);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, big);
}

TEST(RunCommand, AProgramThatStopsReadingDoesNotKillUs) {
    TempDirs dirs;
    // The program ends without reading its 1 MiB of input. Writing to a closed pipe raises
    // SIGPIPE, which by default ends the writing process.
    const auto r = runCommand({"true"}, dirs.root(), std::string(1 << 20, 'x'));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(RunCommand, TooSlowIsKilled) {
    TempDirs dirs;
    const auto r = runCommand({"sleep", "5"}, dirs.root(), {}, 200);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    // 128 plus the signal number, as shells report it; 9 is SIGKILL.
    EXPECT_EQ(r.exitCode, 128 + 9);
}

TEST(RunCommand, WhatCannotStartGivesOneLine) {
    TempDirs dirs;
    struct Case {
        std::vector<std::string> argv;
        engine::files::Path dir;
    };
    const std::vector<Case> cases = {
        {{"no-such-program-skelmira"}, dirs.root()},
        {{"pwd"}, dirs.root() / "missing-folder"},
        {{}, dirs.root()},
        {{""}, dirs.root()},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the one line is counted per case.
        PrintCapture print;
        const auto r = runCommand(c.argv, c.dir);
        EXPECT_FALSE(r.started) << c.dir;
        EXPECT_EQ(print.lines().size(), 1u) << c.dir;
    }
}
