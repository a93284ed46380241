/*
 * Makes real writes and reads fail, through a file-size limit, a directory where a file is
 * expected and broken contents, then checks the result and the number of printed lines. A failed
 * write must keep what was at the target and leave no temporary beside it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/formats/json_io.h"
#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using testing_support::PrintCapture;
using testing_support::TempDirs;

// A full disk, as the file-size limit makes the kernel refuse writes past it (EFBIG).
TEST(WriteFailures, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    TempDirs dirs;
    const auto target = dirs.documents() / "slot1.pockleData";
    ASSERT_TRUE(files::writeAtomic(target, "old save"));
    // Only the soft limit, and only around the write: the test binary goes on writing its log.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored the write just fails. Keeping the hard limit lets an unprivileged process raise the
    // soft one again.
    rlimit limit{1024, original.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    PrintCapture print;
    const bool written = files::writeAtomic(target, std::string(64 * 1024, 'n'));
    // The limit is lifted while the signal is still ignored, and both are restored before the
    // checks, which may print to a log already longer than 1024 bytes.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(print.lines().size(), 1u);
    EXPECT_TRUE(print.contains("File error: "));
    EXPECT_EQ(files::readText(target), "old save");
    EXPECT_EQ(files::list(dirs.documents()), std::vector<std::string>{"slot1.pockleData"});
}

TEST(WriteFailures, ADirectoryInTheWayIsNotReplaced) {
    TempDirs dirs;
    const auto target = dirs.documents() / "photos";
    ASSERT_TRUE(files::makeDirectories(target / "slot1"));
    PrintCapture print;
    EXPECT_FALSE(files::writeAtomic(target, "x"));
    EXPECT_EQ(print.lines().size(), 1u);
    EXPECT_TRUE(files::isDirectory(target / "slot1"));
    EXPECT_EQ(files::list(dirs.documents()), std::vector<std::string>{"photos"});
}

TEST(ReadFailures, ADirectoryIsNoTextAndOneLine) {
    TempDirs dirs;
    PrintCapture print;
    // On Linux a directory can be opened for reading and fails at the read itself, so checking the
    // open alone is not enough.
    EXPECT_FALSE(files::readText(dirs.documents()));
    EXPECT_EQ(print.lines().size(), 1u);
}

TEST(ReadFailures, BrokenJsonFilesGiveNothingAndOneLine) {
    TempDirs dirs;
    struct Case {
        const char* name;
        std::string text;
    };
    // The binary text starts with a zero byte, so its length is given; otherwise it would be a
    // second empty file.
    const std::vector<Case> cases = {
        {"truncated.json", R"({"flags": {"a": tr)"},     {"empty.json", ""},
        {"notutf8.json", "{\"name\": \"caf\xe9\"}"},     {"trailing.json", R"({"a": 1} {"b": 2})"},
        {"binary.json", std::string("\x00\x01\x02", 3)},
    };
    for (const auto& c : cases) {
        const auto path = dirs.documents() / c.name;
        ASSERT_TRUE(files::writeAtomic(path, c.text));
        // A new capture per case keeps the count at one line for that file.
        PrintCapture print;
        EXPECT_FALSE(engine::readJsonFile(path)) << c.name;
        EXPECT_EQ(print.lines().size(), 1u) << c.name;
        EXPECT_TRUE(print.contains("File error: ")) << c.name;
    }
}

TEST(ReadFailures, AMissingOptionalJsonFileIsSilentAndAPresentBrokenOneIsNot) {
    TempDirs dirs;
    PrintCapture print;
    EXPECT_FALSE(engine::readJsonFileIfExists(dirs.documents() / "none.cfg"));
    EXPECT_TRUE(print.lines().empty());
    ASSERT_TRUE(files::writeAtomic(dirs.documents() / "bad.cfg", "{"));
    EXPECT_FALSE(engine::readJsonFileIfExists(dirs.documents() / "bad.cfg"));
    EXPECT_EQ(print.lines().size(), 1u);
}

TEST(ReadFailures, WrongBase64IsNoResult) {
    // These cover characters outside the alphabet, missing or excess padding, and data after the
    // padding.
    for (const char* text : {"Zm9v!", "Zm9", "Z===", "Zg=a", "Zg==Zg==", "====", "Zm9v\x80"})
        EXPECT_FALSE(engine::base64Decode(text)) << text;
    // A line break between groups is skipped, not refused.
    EXPECT_EQ(engine::base64Decode("Zm9v\nYmFy"), "foobar");
}
