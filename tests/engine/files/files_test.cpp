/*
 * Exercises the file functions inside temporary base folders: atomic writes, paths built from
 * data, reads, listings and the clean-up of leftover temporaries. A write goes to a temporary file
 * that is then renamed over the target, so readers find the old contents or the new, not a
 * mixture. Failures come back as false or an empty result and print one line, which the captures
 * count. The configured folders and the write fault are shared state, so a test that changes them
 * affects the calls that follow.
 */
#include "engine/files/files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using testing_support::PrintCapture;
using testing_support::TempDirs;

TEST(AtomicWrite, FailureBeforeRenameLeavesOldFileAndNoTemporary) {
    TempDirs dirs;
    auto target = dirs.documents() / "slot1.pockleData";
    ASSERT_TRUE(files::writeAtomic(target, "old contents"));

    PrintCapture capture;
    // Returning false makes the write fail after the temporary exists but before the rename.
    files::setWriteFaultForTesting([](const files::Path&) { return false; });
    EXPECT_FALSE(files::writeAtomic(target, "new contents that never land"));
    // The fault stays set until cleared, and every later write would fail with it.
    files::setWriteFaultForTesting(nullptr);

    EXPECT_EQ(files::readText(target).value_or(""), "old contents");
    EXPECT_EQ(files::list(dirs.documents()), std::vector<std::string>{"slot1.pockleData"});
    EXPECT_TRUE(capture.contains("File error: "));
}

TEST(AtomicWrite, ReplacesWholeFile) {
    TempDirs dirs;
    auto target = dirs.documents() / "a.txt";
    ASSERT_TRUE(files::writeAtomic(target, "a much longer first version"));
    // The second text is shorter, so writing over the old bytes in place would leave the tail of
    // the first version behind.
    ASSERT_TRUE(files::writeAtomic(target, "short"));
    EXPECT_EQ(files::readText(target).value_or(""), "short");
}

TEST(AtomicWrite, MissingFolderFailsWithOneLine) {
    TempDirs dirs;
    PrintCapture capture;
    // Missing parent folders are not created for a path below the base, unlike the base folder
    // itself.
    EXPECT_FALSE(files::writeAtomic(dirs.documents() / "no" / "such" / "x.txt", "x"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

// The default documents folder is never made at start-up, and a player may delete it mid-run;
// a save straight into a writable base folder makes it again, deeper folders are not invented.
TEST(AtomicWrite, AMissingBaseFolderIsMadeAgain) {
    TempDirs dirs;
    for (auto base : {files::Base::Documents, files::Base::Caches, files::Base::Temporary}) {
        const files::Path folder = files::directory(base);
        ASSERT_TRUE(files::removeAll(folder));
        ASSERT_FALSE(files::exists(folder));
        EXPECT_TRUE(files::writeAtomic(folder / "slot1.pockleData", "save"));
        EXPECT_EQ(files::readText(folder / "slot1.pockleData").value_or(""), "save");
    }
    // Spelled with a trailing separator in the configuration, it is still the same folder.
    files::Directories d = files::directories();
    // Appending an empty part adds the trailing separator, giving "other/", while the write below
    // has "other" as its parent. Comparing the two as plain text would miss the match.
    d.documents = dirs.root() / "other" / "";
    files::configure(d);
    ASSERT_TRUE(files::removeAll(dirs.root() / "other"));
    EXPECT_TRUE(files::writeAtomic(dirs.root() / "other" / "settings.ini", "a:1,"));

    PrintCapture capture;
    // This folder is not a configured base, so it is not made and the write fails.
    EXPECT_FALSE(files::writeAtomic(dirs.root() / "elsewhere" / "x.txt", "x"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(PathFromData, CannotEscapeItsBase) {
    TempDirs dirs;
    PrintCapture capture;
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {
        {"photos/slot1/1700000000.png", true},
        {"slot1.pockleData", true},
        {"", false},
        {"../outside", false},
        {"a/../../b", false},
        {"/etc/passwd", false},
        {"a/..", false},
    };
    // Dots are resolved before the decision: "a/../../b" climbs out of the base, while "a/.." ends
    // at the base itself and so names no file. An absolute name has to be refused because joining
    // it to a path replaces the base altogether.
    for (const auto& c : cases) {
        auto p = files::pathFor(c.name, files::Base::Documents);
        EXPECT_EQ(p.has_value(), c.allowed) << c.name;
        if (p) {
            // Finding the base at position 0 means the result starts with it.
            EXPECT_EQ(p->string().rfind(dirs.documents().string(), 0), 0u) << c.name;
        }
    }
}

TEST(Reading, MissingFileIsEmptyResultWithLineUnlessOptional) {
    TempDirs dirs;
    PrintCapture capture;
    EXPECT_FALSE(files::readText(dirs.documents() / "missing").has_value());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(files::readTextIfExists(dirs.documents() / "missing").has_value());
    // The count is still one, so the optional read added no line.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(Directories, ListAttributesRenameRemove) {
    TempDirs dirs;
    auto d = dirs.documents() / "photos" / "slot2";
    ASSERT_TRUE(files::makeDirectories(d));
    ASSERT_TRUE(files::writeAtomic(d / "b.png", "12345"));
    ASSERT_TRUE(files::writeAtomic(d / "a.png", "1"));
    // "b.png" was written first, so the listing is sorted by name and not by creation.
    EXPECT_EQ(files::list(d), (std::vector<std::string>{"a.png", "b.png"}));
    auto attr = files::attributes(d / "b.png");
    ASSERT_TRUE(attr);
    EXPECT_EQ(attr->size, 5u);
    EXPECT_FALSE(attr->isDirectory);
    EXPECT_TRUE(files::attributes(d)->isDirectory);
    ASSERT_TRUE(files::rename(d / "a.png", d / "c.png"));
    EXPECT_FALSE(files::exists(d / "a.png"));
    ASSERT_TRUE(files::remove(d / "c.png"));
    EXPECT_EQ(files::list(d), std::vector<std::string>{"b.png"});
}

// A crash between the write and the rename leaves writeAtomic's temporary file behind; the next
// start removes exactly those, in every folder of the documents, and nothing that merely looks
// alike.
TEST(AtomicWrite, TemporariesLeftByACrashAreRemovedAtStart) {
    TempDirs dirs;
    const files::Path docs = dirs.documents();
    ASSERT_TRUE(files::makeDirectories(docs / "photos" / "slot1"));
    // A leftover is named with a dot, the target's name, ".tmp." and six letters or digits.
    const std::vector<std::string> stale = {".slot1.pockleData.tmp.Ab12Cd",
                                            "photos/slot1/.1700000000.png.tmp.zzzzzz"};
    // Each near miss breaks one part of that pattern: no leading dot, five or seven characters at
    // the end, no target name, a hyphen among the six, or no ".tmp." at all.
    const std::vector<std::string> kept = {"slot1.pockleData",   "notes.tmp.abcdef", ".x.tmp.abcde",
                                           ".x.tmp.abcdefg",     ".tmp.abcdef",      ".x.tmp.ab-def",
                                           "photos/.hidden.json"};
    for (const auto& name : stale) ASSERT_TRUE(files::writeAtomic(docs / name, "partial"));
    for (const auto& name : kept) ASSERT_TRUE(files::writeAtomic(docs / name, "keep"));
    // The name fits the pattern, but a folder cannot be a leftover of a write and has to stay.
    ASSERT_TRUE(files::makeDirectories(docs / ".folder.tmp.abcdef"));

    // Configuring the same folders again runs the clean-up that a start would.
    files::configure(files::directories());

    for (const auto& name : stale) EXPECT_FALSE(files::exists(docs / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(files::readText(docs / name).value_or(""), "keep") << name;
    EXPECT_TRUE(files::isDirectory(docs / ".folder.tmp.abcdef"));
}
