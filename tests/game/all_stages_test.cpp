// Every shipped stage builds from a fresh save and from a save damaged in any flag it reads: no
// throw, at most one printed line for the damaged value, the stage stands, and a way out that the
// fresh stage offers still takes the player out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/core/play_script.h"
#include "kivo/core/play_target.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "game/stages/";

std::vector<std::string> shippedStages() {
    std::vector<std::string> out;
    const fs::path root = fs::path(SKELMIRA_SOURCE_DIR) / "game" / "stages";
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() != "stage.cfg") continue;
        std::string name = fs::relative(it->path().parent_path(), root).generic_string();
        std::replace(name.begin(), name.end(), '/', '-');
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What a damaged save may hold instead of a flag: another type, a value out of any range, a list
// too long to walk cheaply.
struct Hostile {
    const char* name;
    Json value;
};

const std::vector<Hostile>& hostileValues() {
    static const std::vector<Hostile> values = [] {
        Json huge = Json::array();
        // Far longer than any list a room keeps, yet short enough to save in every build.
        for (int i = 0; i < 2000; ++i) huge.push_back(i);
        return std::vector<Hostile>{{"a text", "~~"}, {"out of range", -2147483648.0}, {"a huge list", huge}};
    }();
    return values;
}

struct Built {
    bool threw = false;
    bool current = false;
    std::vector<std::string> lines;
    std::set<std::string> reads;
};

// A stage, and which of the hostile values its flags take in turn.
using StageCase = std::tuple<std::string, std::size_t>;

class EveryStage : public ::testing::TestWithParam<StageCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->frontend->hidePopup();
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    void TearDown() override {
        kivo->flags->onRead = nullptr;
        if (kivo->cinematic->isStarted()) kivo->cinematic->stop(true);
        engine::input().injectMouse(0, 0, {});
        testing_support::stepFrames(2);
        kivo->theatre = std::make_unique<Theatre>();
        // Timers a room left on the library (the flashback's) run out with nothing to act on.
        testing_support::stepFrames(240);
        kivo->inventory->close(true);
        kivo->inventory->dropAllItems(true);
        kivo->audio->stopAll();
        kivo->flags->reset();
        kivo->messages->hide();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }

    // The stage built on a new game whose save holds value under key (none: a fresh save).
    static Built build(const std::string& name, const std::string& key = {}, const Json& value = {},
                       const std::string& folder = kFolder) {
        Built out;
        if (kivo->cinematic->isStarted()) kivo->cinematic->stop(true);
        kivo->frontend->hidePopup();
        kivo->theatre = std::make_unique<Theatre>(Json::object());
        kivo->theatre->setStageFolder(folder);
        kivo->inventory->close(true);
        kivo->inventory->dropAllItems(true);
        kivo->flags->reset();
        if (!key.empty()) kivo->flags->set(key, value, {}, true);
        kivo->flags->onRead = [&out](std::string_view k) { out.reads.insert(std::string(k)); };
        testing_support::PrintCapture print;
        try {
            kivo->theatre->changeStage(name);
            testing_support::stepFrames(2);
        } catch (...) {
            out.threw = true;
        }
        kivo->flags->onRead = nullptr;
        out.lines = print.lines();
        Stage* stage = kivo->theatre->getCurrentStage();
        out.current =
            stage && !stage->isDestroyed() && stage->getName() == name && !kivo->theatre->isChanging();
        return out;
    }

    // What every build reads whatever the stage (the HUD, the bar, the map): a stage with no script
    // of its own shows them.
    static const std::set<std::string>& frameworkReads() {
        static const std::set<std::string> reads = build("hits", {}, {}, "tests/fixtures/stages/").reads;
        return reads;
    }

    // A popup answered as a player would, by its first button.
    static void answerPopup() {
        if (!kivo->frontend->getCurrentPopup()) return;
        PlayScript answer("tap element 1\n");
        for (int j = 0; j < 20 && !answer.finished() && !answer.failed(); ++j) {
            answer.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
        }
    }

    // Steps until nothing keeps the room from taking a press (a card, a cinematic, a popup
    // answered), or until left holds.
    template <class Left>
    static void settle(const Left& left) {
        for (int i = 0; i < 90 && !left() && !play_targets::busy().empty(); ++i) {
            answerPopup();
            testing_support::stepFrames(10);
        }
    }

    // Taps the target as a player would; whether the room then changed.
    static bool leavesBy(const PlayTarget& target, const std::string& name) {
        if (!play_targets::resolve(target).point) return false;
        PlayScript tap("tap " + target.written + "\n");
        for (int i = 0; i < 40 && !tap.finished() && !tap.failed(); ++i) {
            tap.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
        }
        auto left = [&] {
            Stage* now = kivo->theatre->getCurrentStage();
            return kivo->theatre->isChanging() || !now || now->getName() != name;
        };
        testing_support::stepFrames(5);
        settle(left);
        return left();
    }

    // The way out a player takes once the room is still (a card or a cinematic over, a popup
    // answered): the back, else the first link that leads out; empty when none.
    static std::string wayOut(const std::string& name, bool take = true) {
        settle([] { return false; });
        Stage* stage = kivo->theatre->getCurrentStage();
        if (!stage) return {};
        std::vector<PlayTarget> ways{{.kind = PlayTarget::Kind::Hud, .id = "back", .written = "hud back"}};
        std::map<std::string, int> seen;
        for (Prop* p : stage->getProps()) {
            const int n = ++seen[p->getID()];
            if (!p->getParams().contains("stage") || !p->getParams()["stage"].is_string()) continue;
            ways.push_back({.kind = PlayTarget::Kind::Prop,
                            .id = p->getID(),
                            .nth = n,
                            .written = "prop " + p->getID() + "#" + std::to_string(n)});
        }
        for (const auto& way : ways) {
            if (!play_targets::resolve(way).point) continue;
            if (!take) return way.written;
            // A press that a popup coming up took is made again, as a player would.
            if (leavesBy(way, name) || leavesBy(way, name)) return way.written;
            // Whatever the press started, the room is built again for the next way.
            Stage* now = kivo->theatre->getCurrentStage();
            return way.written + " (did nothing: still in " +
                   (now ? now->getName() : std::string("no stage")) + ", " +
                   (play_targets::busy().empty() ? std::string("still") : play_targets::busy()) + ")";
        }
        return {};
    }

    testing_support::GlContext gl;
    testing_support::TempDirs dirs;
};

// The lines a damaged value added to what the fresh build printed.
std::vector<std::string> added(const Built& fresh, const Built& damaged) {
    std::multiset<std::string> before(fresh.lines.begin(), fresh.lines.end());
    std::vector<std::string> out;
    for (const auto& line : damaged.lines) {
        if (line.starts_with("Stage built:")) continue;
        auto it = before.find(line);
        if (it != before.end()) {
            before.erase(it);
            continue;
        }
        out.push_back(line);
    }
    return out;
}

TEST_P(EveryStage, BuildsFromAFreshSaveAndFromOneDamagedInAnyFlagItReads) {
    const std::string name = std::get<0>(GetParam());
    const Hostile& hostile = hostileValues()[std::get<1>(GetParam())];
    frameworkReads();
    const Built fresh = build(name);
    ASSERT_FALSE(fresh.threw);
    ASSERT_TRUE(fresh.current) << name << " is not the current stage on a fresh save";
    for (const auto& line : fresh.lines) EXPECT_FALSE(line.starts_with("Error:")) << line;
    const std::string freshWay = wayOut(name);
    EXPECT_EQ(freshWay.find("did nothing"), std::string::npos) << freshWay;

    const auto& common = frameworkReads();
    std::vector<std::string> keys;
    for (const std::string& key : fresh.reads)
        if (!common.count(key)) keys.push_back(key);
    RecordProperty("flags", static_cast<int>(keys.size()));
    for (const std::string& key : keys) {
        {
            SCOPED_TRACE(key + " as " + hostile.name);
            const Built damaged = build(name, key, hostile.value);
            EXPECT_FALSE(damaged.threw);
            EXPECT_TRUE(damaged.current);
            const auto lines = added(fresh, damaged);
            for (const auto& line : lines) EXPECT_FALSE(line.starts_with("Error:")) << line;
            EXPECT_LE(lines.size(), 1u) << ::testing::PrintToString(lines);
            if (!damaged.current || freshWay.empty()) continue;
            // Taken once on the fresh save: here it must still be there for a press to reach.
            EXPECT_FALSE(wayOut(name, false).empty())
                << "no way out (the fresh stage leaves by " << freshWay << ")";
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<StageCase>& info) {
    static const char* const kValues[] = {"AsText", "OutOfRange", "AsHugeList"};
    std::string n = std::get<0>(info.param);
    std::replace(n.begin(), n.end(), '-', '_');
    return n + "_" + kValues[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryStage,
                         ::testing::Combine(::testing::ValuesIn(shippedStages()),
                                            ::testing::Values(std::size_t{0}, std::size_t{1},
                                                              std::size_t{2})),
                         caseName);

}  // namespace
