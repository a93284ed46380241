// The story's hint steps against the rooms: every rule names what a room really sets, every step
// has the words and solution a stuck player needs, and the steps follow the story.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"

namespace {

namespace fs = std::filesystem;

// Room files are stored relative to this root, so that their paths compare equal to includes
// written from the root, such as those starting with game/.
const fs::path kRoot = SKELMIRA_SOURCE_DIR;

// A file that cannot be opened reads as empty text.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parsing is told not to throw, so broken text gives a value that is no object; the assertions on
// the hints config catch that before its steps are walked.
Json readJson(const fs::path& path) {
    return Json::parse(readText(path), nullptr, false);
}

// What the rooms write, read from their sources: every string literal of each C++ file under
// game/, and the quoted includes that bring in shared names.
struct RoomSources {
    // One source file. Literals are kept as written between the quotes, escapes not decoded, and a
    // set is enough because only presence is asked for.
    struct File {
        fs::path path;
        std::set<std::string> literals;
        std::vector<fs::path> includes;
    };
    std::vector<File> files;
    // Holds positions in files rather than pointers, since the vector may move its elements as it
    // grows.
    std::map<fs::path, std::size_t> byPath;

    RoomSources() {
        // Matches from quote to quote on one line, stepping over escaped quotes. It looks at text
        // alone, so a quoted name in a comment or an include line counts as a literal too.
        const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
        const std::regex include(R"re(#include\s+"([^"]+)")re");
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / "game")) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            File file{fs::relative(entry.path(), kRoot), {}, {}};
            const std::string text = readText(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
                 it != std::sregex_iterator(); ++it)
                file.literals.insert((*it)[1]);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
                 it != std::sregex_iterator(); ++it)
                file.includes.push_back((*it)[1].str());
            // Taken before the push, so the size is the index this file is about to get: 0 for the
            // first. The path must also be read before the file is moved from.
            byPath[file.path] = files.size();
            files.push_back(std::move(file));
        }
    }

    // Follows includes one level deep: a header included by a header is not searched. Includes
    // outside game/ have no entry in byPath and are passed over.
    bool fileNames(const File& file, const std::string& literal) const {
        if (file.literals.count(literal)) return true;
        for (const auto& included : file.includes) {
            auto it = byPath.find(included);
            if (it != byPath.end() && files[it->second].literals.count(literal)) return true;
        }
        return false;
    }

    // A stage flag is set by a room when one file holds the flag's name and either lies in that
    // stage's own folder (a room writes its own flags without naming its stage) or names the
    // stage itself, directly or through a header it includes.
    bool setsStageFlag(const std::string& stage, const std::string& name) const {
        // Dashes in a stage name stand for folders: city1-bridge-room lies in
        // game/stages/city1/bridge/room.
        std::string folder = stage;
        for (char& c : folder)
            if (c == '-') c = '/';
        const fs::path own = fs::path("game/stages") / folder;
        for (const auto& file : files) {
            // The flag's name must stand in this very file; includes are followed for the stage
            // name only. A flag in one file and its stage in another, unconnected one do not make
            // a match.
            if (!file.literals.count(name)) continue;
            if (file.path.parent_path() == own || fileNames(file, stage)) return true;
        }
        return false;
    }

    // Without a stage there is nothing to tie the flag to, so its name as a literal in one room
    // file is enough.
    bool namesPlainFlag(const std::string& name) const {
        for (const auto& file : files)
            if (file.literals.count(name)) return true;
        return false;
    }
};

// Built on first use and shared by the tests, because the scan runs two patterns over every source
// file under game/.
const RoomSources& rooms() {
    static const RoomSources sources;
    return sources;
}

const Json& hints() {
    static const Json config = readJson(kRoot / "game/config/hints.cfg");
    return config;
}

std::set<std::string> itemIds() {
    std::set<std::string> ids;
    const Json inventory = readJson(kRoot / "game/config/inventory.cfg");
    const Json items = inventory.value("items", Json::object());
    for (auto it = items.begin(); it != items.end(); ++it) ids.insert(it.key());
    return ids;
}

bool stageExists(const std::string& name) {
    std::string folder = name;
    for (char& c : folder)
        if (c == '-') c = '/';
    return fs::exists(kRoot / "game/stages" / folder / "stage.cfg");
}

// Every problem of one completion rule, as readable lines.
std::vector<std::string> ruleProblems(const Json& rule, const std::set<std::string>& items) {
    std::vector<std::string> problems;
    // The checks below look up only the keys they know, so a misspelt key would pass unnoticed
    // without this list.
    const std::set<std::string> known{"stage", "stages", "photo", "photos",  "item",
                                      "items", "flag",   "flags", "canBeAny"};
    for (auto it = rule.begin(); it != rule.end(); ++it)
        if (!known.count(it.key())) problems.push_back("unknown key " + it.key());
    // Takes the bare name. Anything that is not a string is reported with its JSON text instead of
    // being converted.
    auto stage = [&](const Json& name) {
        if (!name.is_string() || !stageExists(name.get<std::string>()))
            problems.push_back("no stage " + name.dump());
    };
    auto item = [&](const Json& id) {
        if (!id.is_string() || !items.count(id.get<std::string>()))
            problems.push_back("no item " + id.dump());
    };
    // Returns early when there is no usable name, since the lookup below needs one. A flag with a
    // stage must be set for that stage; one without is searched for in all rooms.
    auto flag = [&](const Json& f) {
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) {
            problems.push_back("flag without a name " + f.dump());
            return;
        }
        const std::string name = f["name"].get<std::string>();
        const bool set = f.contains("stage") ? rooms().setsStageFlag(f["stage"].get<std::string>(), name)
                                             : rooms().namesPlainFlag(name);
        if (!set) problems.push_back("no room sets flag " + f.dump());
    };
    // A missing key is fine, as a rule uses only the keys it needs; a key that holds something
    // other than a list is a problem in itself.
    auto each = [&](const char* key, const std::function<void(const Json&)>& check) {
        if (!rule.contains(key)) return;
        if (!rule[key].is_array()) {
            problems.push_back(std::string(key) + " is no list");
            return;
        }
        for (std::size_t i = 0; i < rule[key].size(); ++i) check(rule[key][i]);
    };
    // Yields null for a record that is no object or has no stage, which the stage check then
    // reports as "no stage null".
    auto stageOf = [](const Json& record) {
        return record.is_object() ? record.value("stage", Json()) : Json();
    };
    // Here the value is the stage name itself, while stages, photo and photos hold records that
    // carry the name under their own stage key.
    if (rule.contains("stage")) stage(rule["stage"]);
    each("stages", [&](const Json& s) { stage(stageOf(s)); });
    if (rule.contains("photo")) stage(stageOf(rule["photo"]));
    each("photos", [&](const Json& s) { stage(stageOf(s)); });
    if (rule.contains("item")) item(rule["item"]);
    each("items", item);
    if (rule.contains("flag")) flag(rule["flag"]);
    each("flags", flag);
    return problems;
}

TEST(HintSteps, TheReaderOfRoomSourcesFindsFlagsAsRoomsWriteThem) {
    // A room's own flag, a flag written under another stage's name from a constant, and one
    // written through a shared script: each found, and a near miss is not.
    EXPECT_TRUE(rooms().setsStageFlag("city1-bridge-room", "steamOff"));
    EXPECT_TRUE(rooms().setsStageFlag("city1-bridge-trafficLight", "puzzleComplete"));
    EXPECT_TRUE(rooms().setsStageFlag("city1-aparment-street", "alarmStopped"));
    // Literals are compared whole, so a name one letter short finds nothing. The next line has the
    // right flag under the wrong stage.
    EXPECT_FALSE(rooms().setsStageFlag("city1-bridge-room", "steamOf"));
    EXPECT_FALSE(rooms().setsStageFlag("city1-bridge-tunnel", "steamOff"));
    const std::set<std::string> items = itemIds();
    EXPECT_FALSE(ruleProblems(Json{{"item", "bridgeCard"}}, items).size());
    EXPECT_EQ(ruleProblems(Json{{"item", "bridgeCards"}}, items).size(), 1u);
    EXPECT_EQ(ruleProblems(Json{{"stage", "city1-bridge-rooms"}}, items).size(), 1u);
    Json misplaced = Json::object();
    misplaced["flags"] = Json::array({Json{{"name", "steamOff"}, {"stage", "city1-bar"}}});
    // Exactly one problem: the key is known and the flag has a name, but no file ties that name to
    // this stage.
    EXPECT_EQ(ruleProblems(misplaced, items).size(), 1u);
}

TEST(HintSteps, EveryCompletionRuleNamesWhatARoomSets) {
    ASSERT_TRUE(hints().is_object());
    const Json& steps = hints()["hints"];
    ASSERT_TRUE(steps.is_array());
    ASSERT_FALSE(steps.empty());
    const std::set<std::string> items = itemIds();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        // Steps are numbered from 1 in messages, the same way parent counts them.
        const std::string label = "step " + std::to_string(i + 1) + " " + step.value("name", "");
        // Each problem is added as a failure of its own without stopping, so one run lists the
        // faulty rules of all steps.
        if (step.contains("complete"))
            for (const auto& problem : ruleProblems(step["complete"], items))
                ADD_FAILURE() << label << ": " << problem;
        if (step.contains("show")) {
            const Json item = step["show"].value("item", Json());
            EXPECT_TRUE(item.is_string() && items.count(item.get<std::string>()))
                << label << ": show " << item;
        }
    }
}

TEST(HintSteps, EveryStepCanBeReadSolvedAndEndsInStoryOrder) {
    const Json& steps = hints()["hints"];
    ASSERT_TRUE(steps.is_array());
    const Json areas = readJson(kRoot / "game/config/locations.cfg").value("areas", Json::object());
    // Starting at 0 lets the prologue come first and refuses negative chapters. Equal neighbours
    // pass, so 0, 0, 1 is in order and 1, 0 is not.
    double lastChapter = 0;
    std::set<int> chapters;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        const std::string label = "step " + std::to_string(i + 1) + " " + step.value("name", "");
        for (const char* key : {"name", "text"}) {
            // A translation key is wrapped in bars; more than two characters rules out a bare "||"
            // with no key between them.
            const std::string text = step.value(key, "");
            EXPECT_TRUE(text.size() > 2 && text.front() == '|' && text.back() == '|') << label << ": " << key;
        }
        // Without a chapter and an area the step would stay listed all game long.
        ASSERT_TRUE(step.contains("chapter") && step["chapter"].is_number()) << label;
        const double chapter = step["chapter"].get<double>();
        EXPECT_GE(chapter, lastChapter) << label << " comes before a step of an earlier chapter";
        lastChapter = chapter;
        // The fraction is dropped here, so a step of chapter 2.5 would count towards chapter 2 in
        // the final check.
        chapters.insert(static_cast<int>(chapter));
        EXPECT_TRUE(areas.contains(step.value("area", ""))) << label << ": area";

        const Json solution = step.value("solution", Json());
        // Text or an image is enough for a solution. Text must again be longer than an empty pair
        // of bars, and an image that is named must exist even when there is text.
        const bool hasText = solution.is_object() && solution.value("text", "").size() > 2;
        const std::string image = solution.is_object() ? solution.value("image", "") : "";
        EXPECT_TRUE(hasText || !image.empty()) << label << ": no solution";
        if (!image.empty()) {
            EXPECT_TRUE(fs::exists(kRoot / "game/images/hints" / image)) << label << ": " << image;
        }

        // A step joined to another counts as done with it; a step with neither would never be.
        EXPECT_TRUE(step.contains("complete") || step.contains("parent")) << label << ": never completes";
        if (step.contains("parent")) {
            // These two must stop the test rather than merely record a failure: parent is used as
            // an index below, and 0 would reach before the first step. A step may not be its own
            // parent either.
            ASSERT_TRUE(step["parent"].is_number_integer()) << label;
            const auto parent = step["parent"].get<long long>();
            ASSERT_TRUE(parent >= 1 && parent <= static_cast<long long>(steps.size()) &&
                        parent != static_cast<long long>(i + 1))
                << label << ": parent " << parent;
            // The fallback of -1 makes a parent without a chapter fail, because valid chapters
            // start at 0.
            EXPECT_EQ(steps[parent - 1].value("chapter", -1.0), chapter)
                << label << ": parent in another chapter";
            // The parent needs a rule of its own, so joining is one level deep: a step cannot hang
            // on another that has only a parent.
            EXPECT_TRUE(steps[parent - 1].contains("complete")) << label << ": parent never completes";
        }
    }
    // Every chapter from the prologue to the last has its steps.
    for (int chapter = 0; chapter <= 9; ++chapter)
        EXPECT_TRUE(chapters.count(chapter)) << "chapter " << chapter;
}

}  // namespace
