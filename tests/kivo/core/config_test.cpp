/*
 * Tests the two ways of reading configuration values with a default: DataReader, which is told its
 * file and optionally a prop, and the free helpers configFlag, configText and configNumber, which
 * work out the file from the record itself. Both parts are driven by tables whose rows hold a
 * read, the value it must give and the line it must print. PrintCapture is created before the read
 * so that it catches that line. The helpers remember reported keys beyond a single test, so their
 * fixture clears that memory before and after.
 */
#include "kivo/core/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "engine/files/files.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::PrintCapture;

// Shared by the DataReader cases. Five values have the wrong type for the way they are read: id,
// width, isScenery, name and hotspot.radius. The scripts record is asked for as a list, and the
// last three keys cover null, a number too large for an int and a negative fraction.
const Json kProp = Json::parse(R"({
    "id": 7, "width": "wide", "isScenery": "yes", "name": 3, "x": 12.5, "label": "door",
    "modal": true, "hotspot": {"radius": "big", "x": 4}, "scripts": {"name": "a"}, "nothing": null,
    "huge": 1e300, "negative": -2.7
})");

// line: the one line printed, or "" for none.
void expectOneLineOrNone(const PrintCapture& printed, const char* line) {
    if (*line == '\0') {
        // The message is evaluated only when the check fails, and then there is at least one line,
        // so front() has something to return.
        EXPECT_TRUE(printed.lines().empty()) << printed.lines().front();
    } else {
        // A failed ASSERT returns from this helper and not from the test that called it, which is
        // enough to keep front() off an empty list.
        ASSERT_EQ(printed.lines().size(), 1u);
        EXPECT_EQ(printed.lines().front(), line);
    }
}

// One read of kProp with its expected result. Results are wrapped in Json so that numbers, texts,
// flags and whole lists of them fit the same table.
struct ReadCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get their
    // data through the reader.
    Json (*read)(const DataReader&);
    Json expected;
    const char* line;  // "" when nothing is printed
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class DataReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataReaderCases, AWrongTypeTakesTheDefaultWithOneLine) {
    const auto& c = GetParam();
    PrintCapture printed;
    // The third argument is what puts the words prop "door" into the expected lines.
    const DataReader reader(kProp, "game/stages/a/stage.cfg", "door");
    EXPECT_EQ(c.read(reader), c.expected);
    expectOneLineOrNone(printed, c.line);
}

// Whole numbers in the expected column match what number() returns because Json compares numbers
// by value, so 10 equals 10.0.
INSTANTIATE_TEST_SUITE_P(
    Keys, DataReaderCases,
    ::testing::Values(
        ReadCase{"numericId", [](const DataReader& r) { return Json(r.text("id")); }, "",
                 "File error: game/stages/a/stage.cfg: prop \"door\": \"id\" is a number, not a text; "
                 "the default is used"},
        ReadCase{"textWidth", [](const DataReader& r) { return Json(r.number("width", 10)); }, 10,
                 "File error: game/stages/a/stage.cfg: prop \"door\": \"width\" is a text, not a number; "
                 "the default is used"},
        ReadCase{"yesForScenery", [](const DataReader& r) { return Json(r.flag("isScenery")); }, false,
                 "File error: game/stages/a/stage.cfg: prop \"door\": \"isScenery\" is a text, not a "
                 "boolean; the default is used"},
        ReadCase{"numericWindowName", [](const DataReader& r) { return Json(r.text("name", "none")); },
                 "none",
                 "File error: game/stages/a/stage.cfg: prop \"door\": \"name\" is a number, not a text; "
                 "the default is used"},
        ReadCase{"nestedKeyIsNamedWithItsRecord",
                 [](const DataReader& r) { return Json(r.in("hotspot").number("radius", 1)); }, 1,
                 "File error: game/stages/a/stage.cfg: prop \"door\": \"hotspot.radius\" is a text, not a "
                 "number; the default is used"},
        ReadCase{"recordWhereAListBelongs",
                 [](const DataReader& r) { return Json(r.list("scripts") != nullptr); }, false,
                 "File error: game/stages/a/stage.cfg: prop \"door\": \"scripts\" is a record, not a list; "
                 "the default is used"},
        ReadCase{"rightTypes",
                 [](const DataReader& r) {
                     // Four reads in one row: a line printed by any one of them would fail the
                     // case, since it expects none.
                     return Json::array(
                         {r.number("x"), r.text("label"), r.flag("modal"), r.in("hotspot").number("x")});
                 },
                 Json::array({12.5, "door", true, 4}), ""},
        ReadCase{"absentAndNullAreQuiet",
                 [](const DataReader& r) {
                     // A null value counts as absent: text() gives its default, optionalNumber()
                     // is empty and has() is false, all without a line.
                     return Json::array({r.number("missing", 3), r.text("nothing", "d"),
                                         r.optionalNumber("nothing").has_value(), r.has("nothing")});
                 },
                 Json::array({3, "d", false, false}), ""},
        ReadCase{"integersStayInRange",
                 [](const DataReader& r) {
                     // A number out of range is limited and not reported: 1e300 becomes
                     // 2147483647, the largest int. A fraction is cut toward zero, so -2.7 gives
                     // -2 and not -3.
                     return Json::array({r.integer("huge"), r.integer("negative")});
                 },
                 Json::array({2147483647, -2}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// When the whole input is null, a number, a text or a list, reads give their defaults quietly. The
// reader does not report it.
TEST(DataReader, ARecordThatIsNotOneReadsAsEmpty) {
    PrintCapture printed;
    for (const Json& notARecord : {Json(), Json(4), Json("text"), Json::array({1, 2})}) {
        const DataReader reader(notARecord, "game/config/theatre.cfg");
        EXPECT_EQ(reader.text("firstStage", "start"), "start");
        // in() still returns a usable reader when there is no such record, so calls can be chained
        // without a check between them; record() then gives null.
        EXPECT_EQ(reader.in("stages").record("x"), nullptr);
    }
    EXPECT_TRUE(printed.lines().empty());
}

TEST(DataReader, WithoutAPropTheLineNamesTheFileAndKey) {
    PrintCapture printed;
    const Json config = {{"firstStage", 5}};
    // With no prop given, the line goes straight from the file name to the key.
    EXPECT_EQ(DataReader(config, "game/config/theatre.cfg").text("firstStage", "start"), "start");
    ASSERT_EQ(printed.lines().size(), 1u);
    EXPECT_EQ(
        printed.lines().front(),
        "File error: game/config/theatre.cfg: \"firstStage\" is a number, not a text; the default is used");
}

// Readers that run every frame report each key once.
TEST(DataReader, AReportedKeyIsReportedOnce) {
    PrintCapture printed;
    // Lives outside the loop because a new reader is made for each frame; the set is what carries
    // the memory from one reader to the next.
    std::set<std::string> reported;
    for (int frame = 0; frame < 5; ++frame) {
        const DataReader reader(kProp, "game/stages/a/stage.cfg", "door", &reported);
        EXPECT_EQ(reader.number("width", 2), 2);
        EXPECT_EQ(reader.in("hotspot").number("radius", 2), 2);
    }
    // Ten reads give two lines, one for width and one for hotspot.radius. The reader returned by
    // in() therefore shares the set of the one it came from.
    EXPECT_EQ(printed.lines().size(), 2u);
}

// ---- the configuration helpers ----

// A configuration file of its own in a resource folder of its own.
class ConfigHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Needed because tests share keys: the textForANumber case and the frame loop test below
        // both expect a line for "speed", and the later one would otherwise get none.
        forgetReportedConfigKeys();
        // A copy of the current directories with just the resource folder changed, so the others
        // stay as they were.
        auto d = engine::files::directories();
        d.resource = dirs.root() / "resources";
        // The output stream does not create folders, so this has to come before the file is
        // written.
        std::filesystem::create_directories(d.resource / "game/config");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before it is read back.
        std::ofstream(d.resource / "game/config/probe.cfg") << R"({
            "enabled": "yes", "title": 12, "speed": "fast", "fine": 2.5, "name": "probe",
            "thumbnails": {"width": "wide", "rows": 3},
            "rows": [{"name": "first"}, {"name": false, "size": 4}]
        })";
        // Must come before readGameConfig, which looks for "probe" in the configured resource
        // folder.
        engine::files::configure(d);
        config = readGameConfig("probe");
    }
    void TearDown() override { forgetReportedConfigKeys(); }

    testing_support::TempDirs dirs;
    Json config;
};

// Like ReadCase, but the read gets the record itself, since the helpers are free functions and no
// reader is involved.
struct HelperCase {
    const char* name;
    Json (*read)(const Json& config);
    Json expected;
    const char* line;  // "" when nothing is printed
};

void PrintTo(const HelperCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture, so the table cases here and the
// plain TEST_F below use the same setup.
class ConfigHelperCases : public ConfigHelpers, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(ConfigHelperCases, AWrongTypeTakesTheDefaultWithALineNamingTheFile) {
    const auto& c = GetParam();
    PrintCapture printed;
    EXPECT_EQ(c.read(config), c.expected);
    expectOneLineOrNone(printed, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigHelperCases,
    ::testing::Values(
        HelperCase{
            "yesForAFlag", [](const Json& c) { return Json(configFlag(c, "enabled", true)); }, true,
            "File error: game/config/probe.cfg: \"enabled\" is a text, not a boolean; the default is used"},
        HelperCase{
            "numberForAText", [](const Json& c) { return Json(configText(c, "title", "none")); }, "none",
            "File error: game/config/probe.cfg: \"title\" is a number, not a text; the default is used"},
        HelperCase{
            "textForANumber", [](const Json& c) { return Json(configNumber(c, "speed", 7)); }, 7,
            "File error: game/config/probe.cfg: \"speed\" is a text, not a number; the default is used"},
        HelperCase{"aNestedRecordIsNamedByItsPlace",
                   [](const Json& c) { return Json(configNumber(c["thumbnails"], "width", 200)); }, 200,
                   "File error: game/config/probe.cfg: \"thumbnails.width\" is a text, not a number; the "
                   "default is used"},
        HelperCase{"aCopiedListEntryIsFoundInItsFile",
                   [](const Json& c) {
                       // The entry is copied out of the list on purpose: the helper must still
                       // find the file and the place of the copy. Index 1 is the second row, the
                       // one whose name is false, hence "rows.1.name".
                       const Json entry = c["rows"][1];
                       return Json(configText(entry, "name", "row"));
                   },
                   "row",
                   "File error: game/config/probe.cfg: \"rows.1.name\" is a boolean, not a text; the default "
                   "is used"},
        HelperCase{"aRecordFromNoFileSaysSo",
                   [](const Json& c) {
                       (void)c;
                       // Built on the spot and not read from a file, so the line has no file name
                       // to give.
                       return Json(configFlag({{"shown", 1}}, "shown"));
                   },
                   false,
                   "File error: a configuration record: \"shown\" is a number, not a boolean; the default is "
                   "used"},
        HelperCase{"rightTypesAbsentKeysAndNonRecordsAreQuiet",
                   [](const Json& c) {
                       // Covers a right type, an absent key and two values that are not records,
                       // Json(3) and null. The helpers accept those and return the default.
                       return Json::array({configNumber(c, "fine", 0), configText(c, "name"),
                                           configNumber(c["thumbnails"], "rows", 1),
                                           configFlag(c, "missing", true), configText(Json(3), "name", "x"),
                                           configNumber(Json(), "fine", 1)});
                   },
                   Json::array({2.5, "probe", 3, true, "x", 1}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The helpers run in frame loops: a mistyped key is reported once, each file's keys on their own.
TEST_F(ConfigHelpers, EachFilesMistypedKeyIsReportedOnce) {
    PrintCapture printed;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(configNumber(config, "speed", 1), 1);
        // A fresh record on every pass, belonging to no file. It still prints once in five passes,
        // so such records are remembered by key and not by object.
        EXPECT_EQ(configNumber({{"speed", "slow"}}, "speed", 1), 1);
    }
    // One line for "speed" in probe.cfg and one for "speed" in the record without a file: the same
    // key in two places counts twice.
    EXPECT_EQ(printed.lines().size(), 2u);
}

}  // namespace
