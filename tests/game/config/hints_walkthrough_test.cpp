// The hints panel over the saves the chained walkthroughs leave: wherever a walkthrough starts, a
// stuck player finds an open step, and by then every step of the chapters already played is done.
// The start of walkthrough N+1 is the end of walkthrough N. The saved starts are the folders
// tests/walkthroughs/<name>.start/, or those under the folder SKELMIRA_WALKTHROUGH_STARTS names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/messages.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWalkthroughs = fs::path(SKELMIRA_SOURCE_DIR) / "tests/walkthroughs";

fs::path startsFolder() {
    const char* override = std::getenv("SKELMIRA_WALKTHROUGH_STARTS");
    return override && *override ? fs::path(override) : kWalkthroughs;
}

// The chained walkthroughs in play order; the test area's plays apart and the first starts afresh.
std::vector<std::string> chainedAfterTheFirst() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kWalkthroughs))
        if (entry.path().extension() == ".input" && entry.path().stem() != "00-test-area")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    if (!names.empty()) names.erase(names.begin());
    return names;
}

const Json& hintSteps() {
    static const Json steps = [] {
        std::ifstream in(fs::path(SKELMIRA_SOURCE_DIR) / "game/config/hints.cfg");
        return Json::parse(in, nullptr, false).value("hints", Json());
    }();
    return steps;
}

class HintsAtWalkthroughStart : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        const fs::path start = startsFolder() / (GetParam() + ".start");
        if (!fs::is_directory(start))
            GTEST_SKIP()
                << "no saved start for " << GetParam() << " at " << start
                << " (the walkthrough chain's documents; SKELMIRA_WALKTHROUGH_STARTS names another folder)";
        ASSERT_TRUE(gl.ok());
        fs::copy(start, dirs.documents(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        _hideCompleted = Pockle.Settings.get("hintsHideCompletedSteps");
        // The main menu stands over the saved room, which a resume uncovers.
        testing_support::stepFrames(30);
        if (kivo->frontend->isOpen()) kivo->frontend->toggle();
        testing_support::stepFrames(30);
    }
    void TearDown() override {
        if (!kivo) return;
        if (kivo->hints) kivo->hints->close();
        Pockle.Settings.set("hintsHideCompletedSteps", _hideCompleted, true);
        // The saved room goes with its timers, sounds and the caption a voice of it put up.
        kivo->theatre = std::make_unique<Theatre>();
        kivo->audio->stopAll();
        kivo->messages->reset();
        testing_support::stepFrames(2);
    }

    testing_support::GlContext gl;
    testing_support::TempDirs dirs;
    Json _hideCompleted;
};

TEST_P(HintsAtWalkthroughStart, ThePanelListsAnOpenStep) {
    Pockle.Settings.set("hintsHideCompletedSteps", true, true);
    Stage* stage = kivo->theatre->getCurrentStage();
    ASSERT_NE(stage, nullptr) << "the save builds no room";
    kivo->hints->open();
    ASSERT_TRUE(kivo->hints->isOpen()) << "in " << stage->getName();
    // The tests' resources add the test area's steps after the story's: only the story's count.
    const auto story = std::count_if(
        kivo->hints->steps().begin(), kivo->hints->steps().end(), [](const Hints::StepPtr& step) {
            return step->index >= 1 && step->index <= static_cast<int>(hintSteps().size());
        });
    EXPECT_GT(story, 0) << "nothing listed in chapter " << kivo->chapters->getCurrent() << " at "
                        << stage->getName();
}

TEST_P(HintsAtWalkthroughStart, EveryStepOfTheChaptersPlayedIsDone) {
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    const int chapter = kivo->chapters->getCurrent();
    // The steps as the file lists them, judged as the panel judges them: by their own rule, else
    // through the step they are joined to.
    const Json& steps = hintSteps();
    ASSERT_TRUE(steps.is_array());
    std::map<long long, bool> done;
    std::function<bool(long long)> complete = [&](long long index) {
        if (auto it = done.find(index); it != done.end()) return it->second;
        done[index] = false;
        const Json& step = steps[index - 1];
        bool holds = step.contains("complete") && kivo->hints->ruleHolds(step["complete"]);
        if (!holds && step.contains("parent") && step["parent"].is_number_integer())
            holds = complete(step["parent"].get<long long>());
        return done[index] = holds;
    };
    int checked = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].value("chapter", 99.0) >= chapter) continue;
        ++checked;
        EXPECT_TRUE(complete(static_cast<long long>(i + 1)))
            << "step " << i + 1 << " " << steps[i].value("name", "") << " of chapter "
            << steps[i].value("chapter", -1.0) << " is still open in chapter " << chapter;
    }
    if (chapter > 0) {
        EXPECT_GT(checked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Chain, HintsAtWalkthroughStart, ::testing::ValuesIn(chainedAfterTheFirst()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "W" + name;
                         });

}  // namespace
