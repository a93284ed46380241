/*
 * Checks how hint rules are judged and how the hints panel behaves when steps are listed, pressed,
 * dragged and closed. A small in-memory game state answers the panel's questions about stages,
 * photos, items and flags through callbacks, so a test changes the outcome by editing plain sets
 * and a map. The rule table needs just a Hints object, while the panel tests load the core,
 * replace its hints object and drive it by direct calls, touch data, button data or runtime
 * events. Panel tests build their steps first and then open the panel, because the list they
 * inspect is the one shown on opening.
 */
#include "kivo/tools/hints.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/input.h"
#include "kivo/tools/hud.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

// The game as the rules see it, set by each test.
struct World {
    // Membership means yes: a stage name is visited, photographed or, for items, held when it is
    // in the set.
    std::set<std::string> visited, photographed, items;
    // A flag tied to a stage is keyed as stage, slash, name, and any other flag by its bare name.
    std::map<std::string, Json> flags;

    // The callbacks capture this, so the World must stay alive and in place for as long as a Hints
    // object may call them. In return, edits made after setSources are seen by the next query.
    Hints::Sources sources() {
        Hints::Sources s;
        s.visited = [this](const std::string& n, const auto&) { return visited.count(n) > 0; };
        s.photographed = [this](const std::string& n, const auto&) { return photographed.count(n) > 0; };
        s.pickedUp = [this](const std::string& n, const auto&) { return items.count(n) > 0; };
        // An unset flag comes back as null rather than false, which keeps "never set" distinct
        // from "set to false". Name door with stage city1-bar looks up city1-bar/door.
        s.flag = [this](const std::string& name, const std::optional<std::string>& stage, const auto&) {
            auto it = flags.find(stage ? *stage + "/" + name : name);
            return it == flags.end() ? Json() : it->second;
        };
        return s;
    }
};

struct RuleCase {
    const char* name;
    Json rule;
    bool holds;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name for the
// parameter instead of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class HintRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HintRules, TheFirstKeyThatAppliesDecides) {
    testing_support::TempDirs dirs;
    World world;
    world.visited = {"seen"};
    world.photographed = {"shot"};
    world.items = {"key"};
    // One flag each of true, a number, false and a stage-bound string, so the cases can tell
    // "set", "set to false" and "set to this value" apart.
    world.flags = {{"open", true}, {"count", 3}, {"off", false}, {"city1-bar/door", "red"}};
    // No steps are configured, since the rule is handed straight to ruleHolds.
    Hints hints(Json{{"hints", Json::array()}, {"stepGap", 10}});
    hints.setSources(world.sources());
    EXPECT_EQ(hints.ruleHolds(GetParam().rule), GetParam().holds);
}

// The pairs of cases pin down the order of keys. An unvisited stage or a missing item does not
// settle the rule, so stage new with item key still holds through the item. A photo does settle
// it: photo new with item key fails although the key is held. canBeAny turns "every" into "any"
// for stages, photos and flags but has no effect on items. An empty stages list holds, and a flag
// value of false acts as if no value were given, so count at 3 passes.
INSTANTIATE_TEST_SUITE_P(
    Rules, HintRules,
    ::testing::Values(
        RuleCase{"visitedStage", {{"stage", "seen"}}, true},
        RuleCase{"unvisitedStage", {{"stage", "new"}}, false},
        RuleCase{"unvisitedStageFallsThroughToAnItem", {{"stage", "new"}, {"item", "key"}}, true},
        RuleCase{"everyStage", {{"stages", {{{"stage", "seen"}}, {{"stage", "new"}}}}}, false},
        RuleCase{
            "anyStage", {{"stages", {{{"stage", "seen"}}, {{"stage", "new"}}}}, {"canBeAny", true}}, true},
        RuleCase{"noStagesAtAll", {{"stages", Json::array()}}, true},
        RuleCase{
            "photoDecidesWithoutLookingAtTheItem", {{"photo", {{"stage", "new"}}}, {"item", "key"}}, false},
        RuleCase{"photoTaken", {{"photo", {{"stage", "shot"}}}}, true},
        RuleCase{
            "anyPhoto", {{"photos", {{{"stage", "new"}}, {{"stage", "shot"}}}}, {"canBeAny", true}}, true},
        RuleCase{"everyPhoto", {{"photos", {{{"stage", "new"}}, {{"stage", "shot"}}}}}, false},
        RuleCase{"missingItemFallsThroughToFlag", {{"item", "gem"}, {"flag", {{"name", "open"}}}}, true},
        RuleCase{"everyItemCanBeAnyIgnored", {{"items", {"key", "gem"}}, {"canBeAny", true}}, false},
        RuleCase{"everyItem", {{"items", {"key"}}}, true},
        RuleCase{"flagSetToAnything", {{"flag", {{"name", "count"}}}}, true},
        RuleCase{"flagValueFalseMeansSetToAnythingButFalse",
                 {{"flag", {{"name", "count"}, {"value", false}}}},
                 true},
        RuleCase{"flagSetToFalse", {{"flag", {{"name", "off"}}}}, false},
        RuleCase{"flagUnset", {{"flag", {{"name", "never"}}}}, false},
        RuleCase{"flagWithAValue", {{"flag", {{"name", "count"}, {"value", 3}}}}, true},
        RuleCase{"flagWithAnotherValue", {{"flag", {{"name", "count"}, {"value", 4}}}}, false},
        RuleCase{"stageFlag", {{"flag", {{"name", "door"}, {"stage", "city1-bar"}, {"value", "red"}}}}, true},
        RuleCase{"everyFlag", {{"flags", {{{"name", "open"}}, {{"name", "never"}}}}}, false},
        RuleCase{"anyFlag", {{"flags", {{{"name", "open"}}, {{"name", "never"}}}}, {"canBeAny", true}}, true},
        RuleCase{"nothingKnown", {{"colour", "blue"}}, false}));

// A core with its hints panel made from the test's configuration.
class HintsPanel : public ::testing::Test {
  protected:
    // The front end must be closed before each test because open() refuses while it is showing.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
        Pockle.Settings.set("hintsHideCompletedSteps", false, true);
    }
    // Installs a new panel as the core's own, so HUD presses and input lookups reach it. Each call
    // replaces the previous object, so a reference from an earlier call must not be used
    // afterwards. The sources are set before postInit.
    Hints& make(Json steps) {
        kivo->hints = std::make_unique<Hints>(Json{{"hints", std::move(steps)}, {"stepGap", 10}});
        kivo->hints->setSources(world.sources());
        kivo->hints->postInit();
        return *kivo->hints;
    }
    // Returns configuration positions counted from 1, not places in the visible list, so a gap
    // shows which step was left out.
    static std::vector<int> listed(const Hints& hints) {
        std::vector<int> out;
        for (const auto& s : hints.steps()) out.push_back(s->index);
        return out;
    }
    static Json at(double x, double y, const char* phase) { return {{"x", x}, {"y", y}, {"phase", phase}}; }
    // Midpoint of the bounds as they are now: edges at 10 and 30 give 20. Take it again after the
    // list has moved, since the old point may miss the object.
    static std::pair<double, double> centre(const engine::display::DisplayObject& object) {
        const auto b = object.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }

    // Members are built before SetUp runs, so the temporary directories exist by the time the core
    // loads.
    testing_support::TempDirs dirs;
    World world;
};

TEST_F(HintsPanel, AStepDoneByItsOwnRuleGoesAndOneDoneThroughALaterParentShowsDone) {
    world.visited = {"seen"};
    // Parent 2 refers to the second step, counted from 1. That step's rule holds, so it leaves the
    // list itself and marks the first one DONE. The fourth stays out until its show rule holds.
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}, {"parent", 2}},
                        {{"name", "|B|"}, {"text", "|b|"}, {"complete", {{"stage", "seen"}}}},
                        {{"name", "|C|"}, {"text", "|c|"}, {"complete", {{"stage", "new"}}}},
                        {{"name", "|D|"}, {"text", "|d|"}, {"show", {{"item", "gem"}}}}});
    hints.open();
    ASSERT_TRUE(hints.isOpen());
    EXPECT_EQ(listed(hints), (std::vector<int>{1, 3}));
    EXPECT_EQ(hints.steps()[0]->status->text(), "DONE");
    EXPECT_EQ(hints.steps()[1]->status->text(), "NOT DONE");
    // The panel is closed and opened again so that the show rule is judged against the new item.
    world.items = {"gem"};
    hints.close();
    hints.open();
    EXPECT_EQ(listed(hints), (std::vector<int>{1, 3, 4}));
}

TEST_F(HintsPanel, CompletePercentageCountsRuledStepsAndIsZeroWithoutAny) {
    auto& none = make({{{"name", "|A|"}, {"text", "|a|"}}});
    none.open();
    EXPECT_EQ(none.getHintCount(), 0);
    EXPECT_EQ(none.getCompletePercentage(), 0);
    none.close();
    world.flags = {{"done", true}};
    auto& three = make({{{"name", "|A|"}, {"text", "|a|"}, {"complete", {{"flag", {{"name", "done"}}}}}},
                        {{"name", "|B|"}, {"text", "|b|"}, {"complete", {{"stage", "new"}}}},
                        {{"name", "|C|"}, {"text", "|c|"}, {"complete", {{"item", "gem"}}}}});
    three.open();
    // The step done by its own rule left the list; the listed ones count.
    EXPECT_EQ(three.getHintCount(), 3);
    // The first step is done but no longer listed, so it adds to the total of 3 and not to the
    // finished ones: 0 of 3.
    EXPECT_EQ(three.getCompletePercentage(), 0);
    // No reopening here: the third step is still listed and its rule is judged afresh, giving 1 of
    // 3, or 33 with the fraction dropped.
    world.items = {"gem"};
    EXPECT_EQ(three.getCompletePercentage(), 33);
}

// The only step has no complete rule, so the toggle button cannot open the panel, yet the same
// button closes it once the HUD has opened it.
TEST_F(HintsPanel, ToggleHintsOpensOnlyWithARuledStepButTheHudButtonAlways) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}}});
    hints.button({{"button", "toggleHints"}, {"state", "justPressed"}});
    EXPECT_FALSE(hints.isOpen());
    kivo->hud->pressButton("hints");
    EXPECT_TRUE(hints.isOpen());
    hints.button({{"button", "toggleHints"}, {"state", "justPressed"}});
    EXPECT_FALSE(hints.isOpen());
}

TEST_F(HintsPanel, OpenAndCloseAreAnnouncedAndTheSectionFollows) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}, {"complete", {{"stage", "new"}}}}});
    std::vector<std::string> phases;
    // The listener holds phases by reference, so it is removed before that local goes out of
    // scope.
    auto id = engine::runtime().events().addEventListener("kivo", [&](const Json& e) {
        if (e.value("type", "") == "hints") phases.push_back(e.value("phase", ""));
        return false;
    });
    hints.open();
    // The current section is read after an input update has run with the panel open.
    kivo->input->update(1);
    EXPECT_EQ(kivo->input->getCurrentPOISection(), std::optional<std::string>("hints"));
    hints.close();
    // Closing a closed panel is announced again, hence the second "closed" below.
    hints.close();
    engine::runtime().events().removeEventListener(id);
    EXPECT_EQ(phases, (std::vector<std::string>{"opened", "closed", "closed"}));
}

TEST_F(HintsPanel, AReleaseOutsideClosesThePanelButADragEndingOutsideDoesNot) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}, {"complete", {{"stage", "new"}}}}});
    const auto& screen = engine::display::Display::current();
    const double outsideX = screen.contentWidth() - 5;
    hints.open();
    auto [sx, sy] = centre(*hints.steps()[0]->box);
    // A drag from the step to the right edge: the list moves farther than the margin.
    EXPECT_TRUE(hints.input(at(sx, sy, "justPressed")));
    hints.input(at(outsideX, sy + 40, "pressed"));
    // The release lands outside the panel, but the gesture began on a step and became a drag, so
    // it must not count as a press outside.
    hints.input(at(outsideX, sy + 40, "justReleased"));
    EXPECT_TRUE(hints.isOpen());
    // A press outside is still taken by the panel, and the close comes with the release at the
    // same point.
    EXPECT_TRUE(hints.input(at(outsideX, 100, "justPressed")));
    hints.input(at(outsideX, 100, "justReleased"));
    EXPECT_FALSE(hints.isOpen());
}

TEST_F(HintsPanel, AStepOpensOnItsHeaderAndItsPanelTogglesTheSolutionWhichHidesAgainOnClosing) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}, {"solution", {{"text", "|answer|"}}}},
                        {{"name", "|B|"}, {"text", "|b|"}}});
    hints.open();
    auto first = hints.steps()[0];
    auto second = hints.steps()[1];
    const double secondY = second->y;
    // Press and release at one point, so the gesture cannot turn into a drag.
    auto click = [&](std::pair<double, double> p) {
        hints.input(at(p.first, p.second, "justPressed"));
        hints.input(at(p.first, p.second, "justReleased"));
    };
    click(centre(*first->box));
    ASSERT_TRUE(first->isOpen());
    EXPECT_GT(second->y, secondY);
    EXPECT_FALSE(first->isSolutionRevealed());
    click(centre(*first->reveal));
    EXPECT_TRUE(first->isSolutionRevealed());
    EXPECT_TRUE(first->solution->isVisible);
    // Closing must put the second step back exactly where it began, not merely higher than while
    // the first was open.
    click(centre(*first->box));
    EXPECT_FALSE(first->isOpen());
    EXPECT_DOUBLE_EQ(second->y, secondY);
    // Opening again proves that closing reset the solution, rather than just hiding it along with
    // the step.
    click(centre(*first->box));
    EXPECT_TRUE(first->isOpen());
    EXPECT_FALSE(first->isSolutionRevealed());
    EXPECT_FALSE(first->solution->isVisible);
}

// The first step is there for its panel height alone and is never opened.
TEST_F(HintsPanel, AStepWithoutASolutionOpensOnItsPanelToo) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}, {"solution", {{"text", "|answer|"}}}},
                        {{"name", "|B|"}, {"text", "|b|"}}});
    hints.open();
    auto plain = hints.steps()[1];
    ASSERT_FALSE(plain->hasSolution());
    ASSERT_NE(plain->back, nullptr);
    EXPECT_FALSE(plain->back->isVisible);
    const auto [x, y] = centre(*plain->box);
    hints.input(at(x, y, "justPressed"));
    hints.input(at(x, y, "justReleased"));
    ASSERT_TRUE(plain->isOpen());
    EXPECT_TRUE(plain->back->isVisible);
    // Behind the hint text, and shorter than the panel of a step with a solution.
    EXPECT_TRUE(
        plain->back->contentBounds().contains(centre(*plain->text).first, centre(*plain->text).second));
    EXPECT_LT(plain->back->height(), hints.steps()[0]->back->height());
}

TEST_F(HintsPanel, ARevealedPictureBringsItsPopOutButtonWhichGoesWithTheStepsClosing) {
    auto& hints =
        make({{{"name", "|A|"}, {"text", "|a|"}, {"solution", {{"image", "test-tools-bell.png"}}}}});
    hints.open();
    auto step = hints.steps()[0];
    EXPECT_EQ(kivo->input->getPointOfInterestID(step->box, "hints"), "step1");
    ASSERT_TRUE(step->popout);
    EXPECT_FALSE(step->popout->isVisible);
    // The step is driven directly rather than by touch, as the subject is the button's state and
    // not hit testing.
    step->toggle();
    step->revealSolution();
    EXPECT_TRUE(step->popout->isVisible);
    EXPECT_FALSE(step->popout->isDisabled());
    EXPECT_EQ(kivo->input->getPointOfInterestID(step->popout, "hints"), "stepPopout1");
    // The cast yields null if the solution is not a Rect, so the assertion has to come before
    // fill() is read.
    auto picture = std::dynamic_pointer_cast<engine::display::Rect>(step->solution);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->fill().kind, engine::display::Paint::Kind::Image);
    step->toggle();
    EXPECT_FALSE(step->popout->isVisible);
    EXPECT_TRUE(step->popout->isDisabled());
    EXPECT_FALSE(step->isSolutionRevealed());
}

TEST_F(HintsPanel, OpeningIsRefusedOverTheFrontEndAndTheChapterCard) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}, {"complete", {{"stage", "new"}}}}});
    kivo->flags->set("game-stages-newChapter-showingChapterScreen", true, {}, true);
    hints.open();
    EXPECT_FALSE(hints.isOpen());
    // Cleared first, so that the next refusal can come from the front end alone.
    kivo->flags->set("game-stages-newChapter-showingChapterScreen", false, {}, true);
    kivo->frontend->showScreen("mainMenu");
    hints.open();
    EXPECT_FALSE(hints.isOpen());
    kivo->frontend->close();
    kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
    // The same panel now opens, which shows that the refusals came from those two states and not
    // from its steps.
    hints.open();
    EXPECT_TRUE(hints.isOpen());
}

TEST_F(HintsPanel, APhotoHidesTheOpenPanelAndShowsItAgain) {
    auto& hints = make({{{"name", "|A|"}, {"text", "|a|"}}});
    hints.open();
    // Sent on the runtime's "kivo" event, the one on which the panel's own opening and closing are
    // announced. The result is checked straight after each dispatch, with no update between.
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", "prePhoto"}});
    EXPECT_FALSE(hints.isOpen());
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", "postPhoto"}});
    EXPECT_TRUE(hints.isOpen());
}

}  // namespace
