/*
 * Checks a settings store that merges defaults from the resource folder with the player's own copy
 * in the documents folder. init() reads both files, get() prefers the player's value over the
 * default, and set() or reset() rewrites the player's copy unless told to defer until save(). The
 * store is one shared object, so a test writes its files first and then calls init(), and calling
 * init() again stands for a restart of the game. Much of the file covers input that cannot be read
 * or written, where the player's data must survive.
 */
#include "kivo/libs/settings/settings.h"

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/platform/profile.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

// Resources in a folder of the test's own, so each test writes the defaults it needs.
class SettingsTest : public ::testing::Test {
  protected:
    // Only the resource folder is replaced; the other directories stay as they were configured.
    // Linux is the starting platform, which the suffix rules treat as desktop.
    void SetUp() override {
        files::Directories d = files::directories();
        d.resource = dirs.root() / "resources";
        files::configure(d);
        files::makeDirectories(d.resource);
        engine::setPlatform(*engine::profileForName("linux"));
    }
    // The clock override is global and would otherwise leak into later tests.
    void TearDown() override { pockle::setEpochSecondsForTesting(nullptr); }
    void writeDefaults(std::string_view text) {
        ASSERT_TRUE(files::writeAtomic(files::directory(files::Base::Resource) / "settings.ini", text));
    }
    void writePlayerCopy(std::string_view text) { ASSERT_TRUE(files::writeAtomic(playerFile(), text)); }
    files::Path playerFile() const { return dirs.documents() / "settings.ini"; }
    // The marker tells a file that was never written apart from one that is empty.
    std::string playerCopy() const { return files::readTextIfExists(playerFile()).value_or("<missing>"); }

    TempDirs dirs;
    pockle::SettingsLibrary& settings = Pockle.Settings;
};

}  // namespace

TEST_F(SettingsTest, LineSyntaxDecodesAsTheFileRulesSay) {
    struct Case {
        const char* line;
        const char* key;
        Json expected;  // null: no value
    } cases[] = {
        {"plain:5,", "plain", 5},
        {"noComma:5", "noComma", 5},
        {"doubleSep::5,", "doubleSep", 5},
        {"threePieces:a:b,", "threePieces", nullptr},
        {"record:{\"b\":1},", "record", nullptr},
        {"onlyKey", "onlyKey", nullptr},
        {"notJson:hello world,", "notJson", "hello world"},
        {"notJsonCommas:a,b,c", "notJsonCommas", "abc"},
        {"quotedComma:\"x,y\",", "quotedComma", "xy"},
        {"thousands:\"1,234\",", "thousands", 1234},
        {"textTrue:\"true\",", "textTrue", true},
        {"textNumber:\"2.5\",", "textNumber", 2.5},
        {"boolTrue:true,", "boolTrue", true},
        {"list:[1,2,3],", "list", Json::array({1, 2, 3})},
        {"text:\"left\",", "text", "left"},
        {"float:0.25,", "float", 0.25},
        {"windowsLineEnd:7,\r", "windowsLineEnd", 7},
        {"defaultFalse:false,", "defaultFalse", nullptr},
    };
    // All lines share one file, so this also shows that a rejected line does not disturb its
    // neighbours. Text loses its commas and is then decoded once more: "1,234" becomes 1234, a
    // number, while a real list keeps its elements.
    std::string file;
    for (const auto& c : cases) file += std::string(c.line) + "\n";
    writeDefaults(file);
    settings.init();
    for (const auto& c : cases) EXPECT_EQ(settings.get(c.key), c.expected) << c.line;
    // The rejected line is not stored at all, rather than stored as null.
    EXPECT_EQ(settings.defaults().count("threePieces"), 0u);
}

TEST_F(SettingsTest, DefaultFalseReadsAsNoValueButPlayerFalseReadsAsFalse) {
    writeDefaults("flag:false,\n");
    settings.init();
    EXPECT_TRUE(settings.get("flag").is_null());
    EXPECT_FALSE(settings.is("flag", false));
    // Because a default of false counts as no value, the caller's fallback wins. Once the player
    // has set false, it is returned as a real value.
    EXPECT_EQ(settings.get("flag", true), Json(true));
    settings.set("flag", false);
    EXPECT_EQ(settings.get("flag"), Json(false));
    EXPECT_TRUE(settings.is("flag", false));
}

TEST_F(SettingsTest, PlatformSuffixOverridesThePlainDefaultOnItsGroupOnly) {
    struct Case {
        const char* platform;
        Json expected;
    } cases[] = {
        {"ios", 2},     {"ipad", 2}, {"android", 2}, {"kindle", 2}, {"amazontv", 2}, {"macos", 3},
        {"windows", 3}, {"web", 3},  {"linux", 3},   {"switch", 4}, {"tvos", 1},
    };
    // Suffixed lines first: the order of the lines must not matter.
    writeDefaults("x--mobile:2,\nx--desktop:3,\nx--switch:4,\nx:1,\nonlySuffixed--mobile:9,\n");
    // The platform is set before init() so that the defaults are loaded for it. tvos belongs to
    // none of the three suffixes and falls back to the plain 1.
    for (const auto& c : cases) {
        engine::setPlatform(*engine::profileForName(c.platform));
        settings.init();
        EXPECT_EQ(settings.get("x"), c.expected) << c.platform;
        // An expected 2 marks the mobile platforms, the only ones where a key that exists solely
        // with the mobile suffix has a value.
        EXPECT_EQ(settings.get("onlySuffixed"), c.expected == Json(2) ? Json(9) : Json()) << c.platform;
        auto exported = Json::parse(settings.export_());
        // The suffixed line stays in the table under its full name, even where it does not apply.
        EXPECT_TRUE(exported.contains("x--mobile")) << c.platform;
        EXPECT_EQ(exported["x"], c.expected) << c.platform;
    }
}

TEST_F(SettingsTest, SuffixesApplyToDefaultsOnlyNotToThePlayersCopy) {
    engine::setPlatform(*engine::profileForName("ios"));
    writeDefaults("x:1,\n");
    writePlayerCopy("y--mobile:5,\n");
    settings.init();
    EXPECT_TRUE(settings.get("y").is_null());
    // In the player's copy the suffix is simply part of the key.
    EXPECT_EQ(settings.get("y--mobile"), Json(5));
}

TEST_F(SettingsTest, EveryChangeRewritesTheWholeMergedTableAndWinsAtNextStart) {
    writeDefaults("a:1,\nb:\"text\",\n");
    settings.init();
    EXPECT_EQ(playerCopy(), "<missing>");
    settings.set("c", Json::array({1, 2}));
    // Defaults the player never touched are written as well, in key order. That is why a:1 later
    // beats the new default of 100, while newKey, absent from the copy, still comes through.
    EXPECT_EQ(playerCopy(), "a:1,\nb:\"text\",\nc:[1,2],\n");

    // A later resource default does not reach a player who already has every key.
    writeDefaults("a:100,\nb:\"text\",\nnewKey:true,\n");
    settings.init();
    EXPECT_EQ(settings.get("a"), Json(1));
    EXPECT_EQ(settings.get("newKey"), Json(true));
    EXPECT_EQ(settings.get("c"), Json::array({1, 2}));
}

TEST_F(SettingsTest, SettingTheStoredValueWritesNothingAndNoSaveDefers) {
    writeDefaults("a:1,\n");
    settings.init();
    settings.set("a", 1);  // no player value yet: counts as a change
    ASSERT_NE(playerCopy(), "<missing>");
    // With the file removed, any write by the next set() would show up as a new file.
    files::remove(playerFile());
    settings.set("a", 1);
    EXPECT_EQ(playerCopy(), "<missing>");

    // The third argument defers the write: the value changes in memory and is only marked as
    // unsaved.
    settings.set("a", 2, true);
    EXPECT_EQ(playerCopy(), "<missing>");
    EXPECT_TRUE(settings.hasUnsavedChanges());
    EXPECT_TRUE(settings.save());
    EXPECT_EQ(playerCopy(), "a:2,\n");
}

TEST_F(SettingsTest, ResetRestoresDefaultsAcrossARestart) {
    writeDefaults("a:1,\nb:2,\n");
    settings.init();
    settings.set("a", 10);
    settings.set("b", 20);
    settings.reset();
    // Loading again proves that the reset reached the file and not just the values in memory.
    settings.init();
    EXPECT_EQ(settings.get("a"), Json(1));
    EXPECT_EQ(settings.get("b"), Json(2));
}

TEST_F(SettingsTest, ResetOfKeysDropsOnlyThoseAndNoSaveWaitsForSave) {
    writeDefaults("a:1,\nb:2,\nc:3,\n");
    settings.init();
    settings.set("a", 10);
    settings.set("b", 20);
    settings.set("c", 30);
    const std::string before = playerCopy();
    settings.reset("a", true);
    EXPECT_EQ(settings.get("a"), Json(1));
    EXPECT_EQ(playerCopy(), before);
    settings.save();
    // The file still lists a, now with its default, because the whole merged table is written and
    // not only the player's changes.
    EXPECT_EQ(playerCopy(), "a:1,\nb:20,\nc:30,\n");
    settings.reset(std::vector<std::string>{"b", "c"});
    EXPECT_EQ(playerCopy(), "a:1,\nb:2,\nc:3,\n");
}

TEST_F(SettingsTest, ExportAndImportRoundTripAndBadImportsChangeNothing) {
    writeDefaults("a:1,\n");
    settings.init();
    settings.set("b", "two", true);
    const std::string exported = settings.export_(true);
    EXPECT_EQ(engine::base64Decode(exported).value_or(""), settings.export_());

    // The reset removes b, so the value found after the import can only have come from the
    // exported text.
    settings.reset();
    ASSERT_TRUE(settings.get("b").is_null());
    ASSERT_TRUE(settings.import_(exported, true));
    EXPECT_EQ(settings.get("b"), Json("two"));
    EXPECT_FALSE(settings.hasUnsavedChanges());  // import marks nothing

    const std::string snapshot = settings.export_();
    // Valid JSON is not enough, since an array or a string is refused too. Each text is tried
    // plain and encoded, so that decoding Base64 correctly does not hide a bad content.
    for (std::string_view bad : {"", "[1,2]", "\"text\"", "not json", "{\"a\":"}) {
        EXPECT_FALSE(settings.import_(bad)) << bad;
        EXPECT_FALSE(settings.import_(engine::base64Encode(bad), true)) << bad;
    }
    EXPECT_FALSE(settings.import_("%%%not base64", true));
    EXPECT_EQ(settings.export_(), snapshot);
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndTheUnsavedMark) {
    writeDefaults("a:1,\n");
    settings.init();
    settings.set("a", 2);
    const std::string good = playerCopy();

    PrintCapture capture;
    // Returning false makes the write fail. The new value 3 then exists only in memory, while the
    // file keeps 2 until the save() below succeeds.
    files::setWriteFaultForTesting([](const files::Path&) { return false; });
    settings.set("a", 3);
    files::setWriteFaultForTesting(nullptr);
    EXPECT_EQ(playerCopy(), good);
    EXPECT_TRUE(settings.hasUnsavedChanges());
    EXPECT_TRUE(capture.contains("File error: "));

    EXPECT_TRUE(settings.save());
    EXPECT_EQ(playerCopy(), "a:3,\n");
}

TEST_F(SettingsTest, AnUnreadablePlayersCopyIsNeverOverwritten) {
    writeDefaults("a:1,\n");
    writePlayerCopy("a:7,\nvolume:0.5,\n");
    const std::string kept = playerCopy();
    // Only the player's copy is unreadable; the resource defaults still read.
    files::setReadFaultForTesting([this](const files::Path& p) { return p != playerFile(); });
    PrintCapture capture;
    settings.init();
    files::setReadFaultForTesting(nullptr);
    // Reading works again by now, but saving stays blocked until the next init(). The table was
    // loaded without the player's values, so writing it would lose a:7 and volume.
    settings.set("a", 3);
    EXPECT_EQ(settings.get("a"), Json(3));  // the change holds for this run
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(playerCopy(), kept);
    EXPECT_TRUE(capture.contains("not saving"));

    settings.init();  // readable again at the next start: the player's values are all there
    EXPECT_EQ(settings.get("a"), Json(7));
    EXPECT_EQ(settings.get("volume"), Json(0.5));
}

TEST_F(SettingsTest, DamagedPlayersCopyKeepsItsReadableLines) {
    writeDefaults("a:1,\nb:2,\n");
    std::string damaged = "b:5,\n\x01\xff\xfe::::\n:::\n";
    // The explicit length of 9 keeps the two leading zero bytes, at which a plain C string would
    // end.
    damaged += std::string("\0\0garbage", 9);
    // The last line has a key but no value and must not displace the b:5 read earlier.
    damaged += "\nc:\"ok\",\n[[[[[[[[[[[[,\nd:[[[[[[[[[[[[[[[,\nb:";
    writePlayerCopy(damaged);
    settings.init();
    EXPECT_EQ(settings.get("a"), Json(1));
    EXPECT_EQ(settings.get("b"), Json(5));
    EXPECT_EQ(settings.get("c"), Json("ok"));
    EXPECT_TRUE(settings.get("d").is_string());  // no JSON value: kept as its text
    // Writing it back must not throw on bytes that are not UTF-8.
    settings.set("e", 1);
    EXPECT_NE(playerCopy(), "<missing>");
}

TEST_F(SettingsTest, CustomSeparator) {
    writeDefaults("a=1,\nb:2,\n");
    settings.init({{"separator", "="}});
    EXPECT_EQ(settings.get("a"), Json(1));
    EXPECT_TRUE(settings.get("b").is_null());
    settings.set("c", 3);
    // The separator applies to writing as well as reading. The line with a colon contains no "=",
    // so it gives no value and is not written back.
    EXPECT_EQ(playerCopy(), "a=1,\nc=3,\n");
}

TEST_F(SettingsTest, DamagedPlayersCopyIsKeptAsideOnceBeforeItIsRewritten) {
    // A fixed time makes the name of the copy set aside predictable.
    pockle::setEpochSecondsForTesting([] { return 1700000000; });
    writeDefaults("a:1,\n");
    // The address has a second colon, which makes that line the one unreadable line; the two blank
    // ones are not counted.
    const std::string damaged = "a:7,\nurl:\"http://example.org\",\n\n  \nb:2,\n";
    writePlayerCopy(damaged);
    settings.init();
    EXPECT_EQ(settings.get("a"), Json(7));
    PrintCapture capture;
    settings.set("c", 3);
    // The second change must neither print again nor set another copy aside.
    settings.set("c", 4);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("File error: ")) << (capture.lines().empty() ? "" : capture.lines()[0]);
    EXPECT_TRUE(capture.contains("1 unreadable lines"));
    const files::Path aside = dirs.documents() / "settings.ini.corrupt-1700000000";
    EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), damaged);
    // The unreadable line is gone from the rewritten file and survives only in the copy beside it.
    EXPECT_EQ(playerCopy(), "a:7,\nb:2,\nc:4,\n");

    // A copy with nothing unreadable (blank lines are no damage) is rewritten without a word.
    settings.init();
    capture.clear();
    settings.set("d", 5);
    EXPECT_TRUE(capture.lines().empty());
    // Just the settings file and the copy from the first rewrite are there, so the later one set
    // nothing aside.
    EXPECT_EQ(files::list(dirs.documents()).size(), 2u);
}

TEST_F(SettingsTest, LeadingByteOrderMarkIsNoPartOfTheFirstKey) {
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows,
    // and the f of "first" would become part of it.
    writeDefaults(
        "\xEF\xBB\xBF"
        "first:1,\nsecond:2,\n");
    writePlayerCopy(
        "\xEF\xBB\xBF"
        "mine:\"x\",\n");
    PrintCapture capture;
    settings.init();
    EXPECT_EQ(settings.get("first"), Json(1));
    EXPECT_EQ(settings.get("mine"), Json("x"));
    settings.set("second", 3);
    // The mark does not count as damage, so the rewrite prints nothing, and the new file starts
    // directly with the first key.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(playerCopy(), "first:1,\nmine:\"x\",\nsecond:3,\n");
}
