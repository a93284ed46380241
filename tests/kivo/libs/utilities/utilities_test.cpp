/*
 * Runs the helpers of Pockle.Utilities over their edge cases: text, tables, JSON, files, directory
 * walks, dragging and module loading. Most helpers are called directly and judged by their return
 * value, where an empty optional, false or a null pointer stands for failure. File tests work in
 * temporary directories, and where a failure should be reported, captured output shows how many
 * lines were printed. The module tests rely on a factory registered at start-up and on the
 * instance that require keeps between calls.
 */
#include "kivo/libs/utilities/utilities.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/files/files.h"
#include "engine/platform/profile.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

pockle::UtilitiesLibrary& U() {
    return Pockle.Utilities;
}

// A drag target with just x and y. Its set writes any name other than "x" to y, and get<double>
// throws if the value is not a number.
class Point : public engine::PropertyTarget {
  public:
    bool hasProperty(std::string_view name) const override { return name == "x" || name == "y"; }
    Json get(std::string_view name) const override {
        return name == "x" ? Json(x) : name == "y" ? Json(y) : Json();
    }
    bool set(std::string_view name, const Json& v) override {
        (name == "x" ? x : y) = v.get<double>();
        return true;
    }
    double x = 10, y = 20;
};

}  // namespace

TEST(TextHelpers, EdgeCases) {
    // Some results are easy to misjudge. A space goes before each capital, even a leading one, so
    // "CityBar" gains a space in front. The extension is the piece after the first dot, so "a.b.c"
    // gives "b". Find and replacement texts are taken literally, so "." matches only dots and "%"
    // has no special meaning.
    struct Case {
        const char* what;
        std::string got;
        std::string expected;
    } cases[] = {
        {"trim of spaces", U().trimWhitespace("    "), ""},
        {"trim", U().trimWhitespace(" \ta b\n"), "a b"},
        {"remove whitespace", U().removeWhitespace(" a b\tc\n"), "abc"},
        {"capitalise", U().capitaliseFirstLetter("city"), "City"},
        {"capitalise non-letter", U().capitaliseFirstLetter("1city"), "1city"},
        {"decapitalise", U().decapitaliseFirstLetter("City"), "city"},
        {"split camel case", U().splitCamelCase("cityBar"), "City Bar"},
        {"split camel case leading capital", U().splitCamelCase("CityBar"), " City Bar"},
        {"to camel case", U().toCamelCase("City Bar Inside"), "cityBarInside"},
        {"special chars", U().removeSpecialChars("a-b, c!\n"), "abc"},
        {"hyphens escaped", U().replaceSpecialCharactersInString("a-b-c", "-", "%-"), "a%-b%-c"},
        {"replace literally", U().replaceSpecialCharactersInString("a.b.c", ".", "%"), "a%b%c"},
        {"replace empty find", U().replaceSpecialCharactersInString("abc", "", "x"), "abc"},
        {"file from path", U().getFilenameFromPath("a/b/c.png"), "c.png"},
        {"folder of path", U().removeFilenameFromPath("anim/frame1.png"), "anim"},
        {"extension of two dots", U().getExtensionFromFilename("a.b.c"), "b"},
        {"extension", U().getExtensionFromFilename("photo.png"), "png"},
        {"file from filename", U().getFileFromFilename("photo.png"), "photo"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // A doubled separator makes no empty piece, so text made of separators alone splits into
    // nothing.
    EXPECT_EQ(U().splitString("one::two"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(U().splitString("a,b", ','), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(U().splitString("::").empty());
    EXPECT_EQ(U().countWords("  two   words "), 2);
    // Empty text passes, because it holds no character that breaks the rule.
    EXPECT_TRUE(U().isAlphaNumeric(""));
    EXPECT_TRUE(U().isAlphaNumeric("abc123"));
    EXPECT_FALSE(U().isAlphaNumeric("abc 123"));
}

TEST(TableHelpers, EdgeCases) {
    auto found = U().tableContains(Json::array({"a", "b", "a"}), "a");
    EXPECT_TRUE(found);
    // Positions count from 1, and the first of several matches is reported.
    EXPECT_EQ(found.position, 1u);
    EXPECT_EQ(U().tableContains(Json::array({1, 2, 3}), 3).position, 3u);
    EXPECT_FALSE(U().tableContains(Json::array({1, 2}), 5));
    // In an object the values are searched, not the keys.
    EXPECT_TRUE(U().tableContains(Json{{"k", "v"}}, "v"));
    EXPECT_FALSE(U().tableContains(Json(), "v"));

    // Both 0 and 10 are 5 away, and the earlier one wins a tie. Adding 6, only 1 away, moves the
    // answer to position 3, counted from 1.
    EXPECT_EQ(U().findNearestValue({0, 10}, 5), 1u);
    EXPECT_EQ(U().findNearestValue({0, 10, 6}, 5), 3u);
    EXPECT_EQ(U().findNearestValue({}, 5), std::nullopt);

    Json list = Json::array({"2", 10, 3});
    // Numbers come before the string, and 10 comes before 3, so callers must not expect ascending
    // numeric order.
    EXPECT_EQ(U().sortTable(list), Json::array({10, 3, "2"}));
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(U().reverseTable(v), (std::vector<int>{3, 2, 1}));
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[i] = i;
    auto shuffled = many;
    U().shuffleTable(shuffled);
    // The order after a shuffle is random and may even be unchanged, so the test sorts the result
    // and checks only that no element was lost or repeated.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
    EXPECT_EQ(U().countTable(Json{{"a", 1}, {"b", 2}}), 2u);
}

TEST(JsonHelpers, DecodeGivesNoValueForEmptyOrInvalidText) {
    // Both empty and cut-off text give an empty optional instead of an exception.
    EXPECT_FALSE(U().jsonDecode(""));
    EXPECT_FALSE(U().jsonDecode("{\"a\":"));
    EXPECT_EQ(U().jsonDecode("{\"a\":[1]}"), Json({{"a", {1}}}));
    EXPECT_EQ(U().jsonEncode(Json{{"a", 1}}), "{\"a\":1}");
}

TEST(FileHelpers, DefaultDirectoriesAndMissingFiles) {
    TempDirs dirs;
    PrintCapture capture;
    // Writing does not create missing folders; it fails and prints a line.
    EXPECT_TRUE(U().writeOutFile("hello", "notes/n.txt") == false);  // folder missing: one line
    EXPECT_TRUE(U().writeOutFile("hello", "n.txt"));
    // The write named no base and the file is found under Documents, which is therefore the
    // default for writing. Reading names its base explicitly.
    EXPECT_EQ(U().readInFile("n.txt", files::Base::Documents), "hello");
    EXPECT_TRUE(U().fileExists("n.txt"));
    // A path that climbs out of the base directory counts as not existing.
    EXPECT_FALSE(U().fileExists("../n.txt"));
    EXPECT_TRUE(U().jsonEncodeFile(Json{{"a", 1}}, "c.json"));
    EXPECT_EQ(U().decodeJsonFile("c.json", files::Base::Documents), Json({{"a", 1}}));
    EXPECT_TRUE(U().deleteFile("n.txt"));
    EXPECT_FALSE(U().fileExists("n.txt"));

    // Drops the line printed by the failed write above, so the counts below cover only the
    // decoding.
    capture.clear();
    EXPECT_FALSE(U().decodeJsonFile("game/config/no-such-optional.cfg"));
    EXPECT_TRUE(capture.lines().empty());  // a missing optional file is silent
    // Unlike a missing file, one that exists but does not parse is reported, with exactly one
    // line.
    EXPECT_TRUE(U().writeOutFile("{broken", "broken.cfg"));
    EXPECT_FALSE(U().decodeJsonFile("broken.cfg", files::Base::Documents));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(U().readInFile("missing.txt"));
}

TEST(FileHelpers, CopyFile) {
    TempDirs dirs;
    PrintCapture capture;
    const auto src = dirs.documents() / "a.bin";
    std::string bytes(20000, '\0');
    // Since 7 is odd, i * 7 runs through all 256 byte values, including zero and line breaks. A
    // copy that stopped at a zero byte or translated line ends would fail the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(files::writeAtomic(src, bytes));
    EXPECT_EQ(U().copyFile(src, dirs.documents() / "b.bin"), true);
    EXPECT_EQ(files::readText(dirs.documents() / "b.bin"), bytes);
    // There are three outcomes: true for a copy, false when the source cannot be copied, and no
    // value when a path is empty.
    EXPECT_EQ(U().copyFile(dirs.documents() / "none", dirs.documents() / "c.bin"), false);
    EXPECT_EQ(U().copyFile("", dirs.documents() / "c.bin"), std::nullopt);
}

TEST(DirectoryWalk, FolderBeforeContentsInListingOrder) {
    TempDirs dirs;
    const auto root = dirs.documents() / "tree";
    files::makeDirectories(root / "b" / "inner");
    files::makeDirectories(root / "a");
    for (const char* f : {"a/1.txt", "b/inner/2.txt", "b/3.txt", "z.txt", "b/.DS_Store"})
        files::writeAtomic(root / f, "x");
    std::vector<std::string> got;
    // The root is passed with a trailing slash, which must not end up doubled in the paths.
    // Cutting the root off leaves names that can be compared on any machine.
    for (const auto& e : U().dirTree(root.string() + "/")) got.push_back(e.path.substr(root.string().size()));
    // Siblings come in byte order, so ".DS_Store" precedes "3.txt" and "inner", and each folder
    // comes right before its own contents.
    EXPECT_EQ(got, (std::vector<std::string>{"/a", "/a/1.txt", "/b", "/b/.DS_Store", "/b/3.txt", "/b/inner",
                                             "/b/inner/2.txt", "/z.txt"}));
    EXPECT_THROW(U().dirTree(""), std::invalid_argument);

    // Copies the current directories and changes only the resource base, so that the relative
    // paths below resolve inside the temporary tree.
    files::Directories d = files::directories();
    d.resource = dirs.documents();
    files::configure(d);
    // Five is the number of files in the tree; the three folders are left out.
    EXPECT_EQ(U().listFiles("tree").size(), 5u);
    auto names = U().convertPathsToNames("tree/b");
    // The conversion skips ".DS_Store", which would otherwise come first.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].filename, "3.txt");
    EXPECT_EQ(names[0].name, "3");
    EXPECT_TRUE(U().listFiles("../x").empty());
}

TEST(DragObject, FollowsTheTouchFromWhereItStarted) {
    Point p;
    // The event is reported as handled although nothing moves, because no drag has begun.
    EXPECT_TRUE(U().dragObject(p, {{"phase", "moved"}, {"x", 99}, {"y", 99}}));
    EXPECT_EQ(p.x, 10);  // no drag began
    // The start of a drag ties the touch at (100, 100) to the object at (10, 20). Moving the touch
    // by (30, -10) then puts the object at (40, 10), without a jump to the finger.
    U().dragObject(p, {{"phase", "began"}, {"x", 100}, {"y", 100}});
    U().dragObject(p, {{"phase", "moved"}, {"x", 130}, {"y", 90}});
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 10);
    // Ending the drag does not move the object to the touch's last place, and later moves are
    // ignored.
    U().dragObject(p, {{"phase", "ended"}, {"x", 200}, {"y", 200}});
    U().dragObject(p, {{"phase", "moved"}, {"x", 300}, {"y", 300}});
    EXPECT_EQ(p.x, 40);
}

namespace {
// Counts its constructions, which shows whether require built a new instance or returned the one
// it kept.
struct Counter : pockle::Module {
    static inline int made = 0;
    Counter() { ++made; }
};
// A namespace-scope object, so the name is registered during static initialisation, before the
// tests run. The factory itself runs only when the module is required.
pockle::ModuleRegistration registerCounter{"tests.counter", [] { return std::make_shared<Counter>(); }};
}  // namespace

TEST(ModuleLoading, RequireKeepsOneInstanceUntilUnrequire) {
    Counter::made = 0;
    auto first = U().require("tests.counter");
    ASSERT_TRUE(std::dynamic_pointer_cast<Counter>(first));
    EXPECT_EQ(U().require("tests.counter"), first);
    EXPECT_EQ(Counter::made, 1);
    U().unrequire("tests.counter");
    // The test still holds the first instance, so a new one cannot take its address, and differing
    // pointers prove a fresh construction.
    EXPECT_NE(U().require("tests.counter"), first);
    EXPECT_EQ(Counter::made, 2);
}

TEST(ModuleLoading, UnknownOrFailingModulesGiveNothingAndOneLine) {
    PrintCapture capture;
    EXPECT_EQ(U().require("game.stages.nowhere"), nullptr);
    // An exception from a factory must not escape require. The caller gets a null pointer, and the
    // exception's text appears in the printed line.
    pockle::ModuleRegistry::instance().add("tests.throws", []() -> std::shared_ptr<pockle::Module> {
        throw std::runtime_error("broken script");
    });
    EXPECT_EQ(U().require("tests.throws"), nullptr);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("game.stages.nowhere"), std::string::npos);
    EXPECT_NE(capture.lines()[1].find("broken script"), std::string::npos);
}
