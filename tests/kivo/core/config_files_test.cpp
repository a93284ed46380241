// Every configuration file read through the typed reader: a value of the wrong type costs that
// value alone, with one line naming the file and the key, and the subsystem goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/navigation/flyers.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/notifications.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::PrintCapture;

// One mistyped value in one configuration file, with the subsystem that reads it and the two parts
// of the line it must print. To cover another key, add a row below; the test body stays as it is.
struct FileCase {
    const char* name;
    const char* file;  // below game/config/, without ".cfg"
    // The whole record handed to the subsystem, holding one value of the wrong type so that
    // exactly one line is due.
    Json config;
    // Runs the subsystem on the configuration; false when it did not go on as it should.
    std::function<bool(const Json&)> run;
    // The path of the value from the top of the file, joined with dots: "text" inside "use" is
    // "use.text".
    const char* key;
    const char* kinds;  // "a number, not a text"
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// FileCase.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigFiles : public ::testing::TestWithParam<FileCase> {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // A key that was reported once stays quiet afterwards, so the memory is emptied before
        // each case; otherwise an earlier report could leave this one without its line.
        forgetReportedConfigKeys();
    }
    void TearDown() override {
        forgetReportedConfigKeys();
        // gtest calls TearDown even when the assertion in SetUp failed, and then kivo may be null.
        if (kivo) kivo->flags->reset();
    }
    testing_support::TempDirs dirs;
};

TEST_P(ConfigFiles, AMistypedValueGivesOneLineAndTheDefault) {
    const auto& c = GetParam();
    const std::string file = std::string("game/config/") + c.file + ".cfg";
    // As the file's reader notes it, so the line can name it.
    rememberConfigFile(file, c.config);
    // The capture starts after the core has loaded, so what loading prints is not counted.
    PrintCapture printed;
    EXPECT_TRUE(c.run(c.config));
    // Read again: still one line.
    EXPECT_TRUE(c.run(c.config));
    const std::string expected =
        "File error: " + file + ": \"" + c.key + "\" is " + c.kinds + "; the default is used";
    // An assertion that returns, because front() below needs a line to exist. The message shows
    // the last captured line and avoids back() on an empty list.
    ASSERT_EQ(printed.lines().size(), 1u) << (printed.lines().empty() ? "" : printed.lines().back());
    EXPECT_EQ(printed.lines().front(), expected);
}

// The shape of the braces decides the kind of value: {"a", "b"} becomes a list, while {{"one",
// 1}}, a pair led by a text, becomes a record. The theatre row for "stages" needs the first and
// the chapters row the second.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigFiles,
    ::testing::Values(
        FileCase{"verbText", "verbs", Json{{"use", {{"text", 5}, {"cursor", "hand"}}}},
                 [](const Json& c) {
                     const Verbs verbs(c);
                     // The mistyped text falls back to a default ending in " %s", while the cursor
                     // beside it in the same record is still read as "hand".
                     return verbs.get("use").ends_with(" %s") && verbs.getCursor("use") == "hand";
                 },
                 "use.text", "a number, not a text"},
        FileCase{"verbRecord", "verbs", Json{{"use", "Use %s"}},
                 [](const Json& c) { return Verbs(c).getCursor("use") == "default"; }, "use",
                 "a text, not a record"},
        FileCase{"theatreFirstStage", "theatre", Json{{"firstStage", 5}, {"stages", Json::object()}},
                 [](const Json& c) { return Theatre(c).getFirstStage().empty(); }, "firstStage",
                 "a number, not a text"},
        FileCase{"theatreStages", "theatre", Json{{"firstStage", "hall"}, {"stages", {"a", "b"}}},
                 [](const Json& c) { return Theatre(c).getStagePath("city-bar") == "city/bar"; }, "stages",
                 "a list, not a record"},
        FileCase{"theatreStagePath", "theatre", Json{{"stages", {{"bar", 7}}}},
                 [](const Json& c) { return Theatre(c).getStagePath("bar") == "bar"; }, "stages.bar",
                 "a number, not a text"},
        FileCase{"chaptersList", "chapters", Json{{"chapters", {{"one", 1}}}},
                 [](const Json& c) { return Chapters(c).getCount() == 0; }, "chapters",
                 "a record, not a list"},
        FileCase{"chaptersPrologue", "chapters", Json{{"prologue", "Once"}, {"chapters", Json::array()}},
                 [](const Json& c) { return !Chapters(c).hasPrologue(); }, "prologue",
                 "a text, not a record"},
        FileCase{"flyersGroups", "flyers", Json{{"flyers", Json::object()}, {"groups", 5}},
                 [](const Json& c) { return Flyers(c).getGroup("any").is_null(); }, "groups",
                 "a number, not a record"},
        FileCase{"notificationsList", "notifications", Json{{"notifications", {{"id", "a"}}}},
                 [](const Json& c) {
                     Notifications n(c);
                     // Run before the count is taken, so the case covers this step as well as the
                     // constructor.
                     n.postInit();
                     return n.getVisibleCount() == 0;
                 },
                 "notifications", "a record, not a list"},
        FileCase{"frontendTitleImage", "frontend", Json{{"titleImage", 5}},
                 [](const Json& c) { return Frontend(c).getTitleImage().is_null(); }, "titleImage",
                 "a number, not a record"},
        FileCase{"frontendButtonGap", "frontend", Json{{"buttonGap", "wide"}},
                 [](const Json& c) { return Frontend(c).getButtonGap() == 1.6; }, "buttonGap",
                 "a text, not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
