#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/services/input.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/props.h"
#include "kivo/stage/theatre.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
    }
    void TearDown() override {
        kivo->theatre = std::make_unique<Theatre>();
        // The slot's container outlives the core in memory: leave it as a new game finds it.
        kivo->flags->reset();
    }

    std::unique_ptr<Stage> built(const std::string& name) {
        auto stage = std::make_unique<Stage>("tests/fixtures/stages/" + name);
        stage->build();
        return stage;
    }
    static double cx() { return engine::display::Display::current().contentCenterX(); }
    static double cy() { return engine::display::Display::current().contentCenterY(); }

    testing_support::TempDirs dirs;
};

struct FlagKeyCase {
    const char* name;
    const char* stageName;  // nullptr: the stage's own id
    const char* key;
};

void PrintTo(const FlagKeyCase& c, std::ostream* os) {
    *os << "\"" << c.name << "\" of " << (c.stageName ? c.stageName : "the stage's own id");
}

class StageFlagKeys : public StageFixture, public ::testing::WithParamInterface<FlagKeyCase> {};

TEST_P(StageFlagKeys, ThePrefixIsTheGivenNameOrTheIdWithTheGamePrefix) {
    auto stage = built("hooks");
    const auto& c = GetParam();
    const std::string key =
        c.stageName ? stage->flagKey(c.name, std::string_view(c.stageName)) : stage->flagKey(c.name);
    EXPECT_EQ(key, c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageFlagKeys,
    ::testing::Values(FlagKeyCase{"coinInserted", nullptr,
                                  "game-stages-tests-fixtures-stages-hooks-coinInserted"},
                      FlagKeyCase{"coinInserted", "game-stages-city2-motel-newspaperMachine",
                                  "game-stages-city2-motel-newspaperMachine-coinInserted"},
                      FlagKeyCase{"coinInserted", "city2-motel-newspaperMachine",
                                  "game-stages-city2-motel-newspaperMachine-coinInserted"},
                      FlagKeyCase{"", "city2-motel", "game-stages-city2-motel-"},
                      FlagKeyCase{"x", "notAStage", "game-stages-notAStage-x"},
                      FlagKeyCase{"x", "kivo-game-stages-card", "kivo-game-stages-card-x"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.name; });

TEST_F(StageFixture, AFlagSetOnOneStageIsReadByNameFromAnother) {
    auto hooks = built("hooks");
    auto other = built("hits");
    EXPECT_EQ(hooks->getID(), "tests-fixtures-stages-hooks");
    hooks->setFlag("coinInserted", true);
    EXPECT_EQ(kivo->flags->get("game-stages-tests-fixtures-stages-hooks-coinInserted"), true);
    EXPECT_EQ(other->getFlag("coinInserted", std::string_view("tests-fixtures-stages-hooks")), true);
    EXPECT_TRUE(other->isFlag("coinInserted", true, std::string_view("tests-fixtures-stages-hooks")));
    EXPECT_TRUE(other->getFlag("coinInserted").is_null());
    EXPECT_EQ(hooks->getData("code"), 1234);
    EXPECT_TRUE(hooks->getData("missing").is_null());
    EXPECT_TRUE(other->getData().is_object());
}

struct HitCase {
    const char* name;
    double dx, dy;
    const char* expected;  // "" for none
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class StageHits : public StageFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(StageHits, TheTopmostPropUnderThePointByHotspotForm) {
    auto stage = built("hits");
    stage->disableProp("disabledTop");
    const auto& c = GetParam();
    Prop* hit = stage->getPropAtPosition(cx() + c.dx, cy() + c.dy);
    EXPECT_EQ(hit ? hit->getID() : std::string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageHits,
    ::testing::Values(HitCase{"equalZKeepsTheEarlier", -100, 0, "lowerA"},
                      HitCase{"disabledLetsTheOneBelowThrough", 0, 0, "under"},
                      HitCase{"alongATurnedRectangle", 115, 15, "turned"},
                      HitCase{"inItsBoxButOffATurnedRectangle", 120, -20, ""},
                      HitCase{"insideACircle", 10, 110, "ring"}, HitCase{"inACirclesBoxCorner", 18, 118, ""},
                      HitCase{"polygonBody", 100, 80, "notch"}, HitCase{"polygonLeftLeg", 73, 120, "notch"},
                      HitCase{"polygonNotchIsOutside", 100, 120, ""},
                      HitCase{"sceneryIsLeftOut", -100, 100, ""}, HitCase{"nothing", -200, -140, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFixture, HitTestsTakeSceneryAndHiddenPropsOnlyWhenAsked) {
    auto stage = built("hits");
    EXPECT_EQ(stage->getPropAtPosition(cx() - 100, cy() + 100, true)->getID(), "scenery");
    stage->hideProp("ring");
    EXPECT_EQ(stage->getPropAtPosition(cx(), cy() + 100), nullptr);
    EXPECT_EQ(stage->getPropAtPosition(cx(), cy() + 100, false, true)->getID(), "ring");
    EXPECT_EQ(stage->getPropsAtPosition(cx() - 100, cy()).size(), 2u);
}

TEST_F(StageFixture, PropsOfEqualZKeepTheirDefinitionOrder) {
    auto stage = built("hits");
    std::vector<std::string> ids;
    for (Prop* p : stage->getProps()) ids.push_back(p->getID());
    EXPECT_EQ(ids, (std::vector<std::string>{"turned", "ring", "notch", "scenery", "lowerA", "lowerB",
                                             "under", "disabledTop"}));
}

TEST_F(StageFixture, APropFileIsMergedWithItsEntryAndMissingOnesAreDropped) {
    auto stage = built("configmerge");
    ASSERT_EQ(stage->countProps(), 2u);
    Prop* door2 = stage->getProp("door2");
    ASSERT_NE(door2, nullptr);
    EXPECT_EQ(door2->getParams().value("stage", ""), "hallway");
    EXPECT_EQ(door2->getParams()["visual"].value("width", 0), 30);
    Prop* door3 = stage->getProp("door3");
    ASSERT_NE(door3, nullptr);
    // The entry's visual replaces the file's whole visual.
    EXPECT_FALSE(door3->getParams()["visual"].contains("width"));
    EXPECT_EQ(door3->getHotspotForm(), Prop::HotspotForm::Circle);
    EXPECT_EQ(stage->getProp("ghost"), nullptr);
}

TEST_F(StageFixture, AFolderWithoutADefinitionGivesAnEmptyStage) {
    auto stage = built("nowhere");
    EXPECT_TRUE(stage->getID().empty());
    EXPECT_EQ(stage->getVisual(), nullptr);
    EXPECT_EQ(stage->countProps(), 0u);
    EXPECT_EQ(stage->getBuildTime(), std::make_pair(-1.0, -1.0));
}

TEST_F(StageFixture, NamedTimersAndTransitionsEndWithTheirStageOnly) {
    auto a = built("hooks");
    auto b = built("hallway");
    int firedA = 0, firedB = 0;
    a->performWithDelay(
        50, [&](const Json&) { ++firedA; }, 1, "blink");
    b->performWithDelay(
        50, [&](const Json&) { ++firedB; }, 1, "blink");
    const std::string generated = a->performWithDelay(50, [&](const Json&) { ++firedA; });
    EXPECT_EQ(generated.size(), 10u);
    a->fadeOut(100);
    a->destroy();
    testing_support::stepFrames(10);
    EXPECT_EQ(firedA, 0);
    EXPECT_EQ(firedB, 1);
    EXPECT_FALSE(Pockle.Transition.get("fade"));
    b->flash();
    EXPECT_TRUE(b->getTransition("flash"));
    b->destroy();
    testing_support::stepFrames(40);
}

TEST_F(StageFixture, FadeOutTwiceCoversOnceAndFadesBackIn) {
    auto stage = built("hooks");
    const std::size_t before = stage->getVisual()->numChildren();
    stage->fadeOut(50);
    stage->fadeOut(50);
    EXPECT_EQ(stage->getVisual()->numChildren(), before + 1);
    testing_support::stepFrames(5);
    bool done = false;
    stage->fadeIn(50, [&] { done = true; });
    testing_support::stepFrames(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(stage->getVisual()->numChildren(), before);
    stage->destroy();
}

TEST_F(StageFixture, WindowBoundsComeFromItsBackProp) {
    auto stage = built("window");
    EXPECT_EQ(stage->pointInBounds(cx(), cy() - 60), true);
    EXPECT_EQ(stage->pointInBounds(cx() + 150, cy()), false);
    auto hooks = built("hooks");
    EXPECT_FALSE(hooks->pointInBounds(cx(), cy()).has_value());
}

}  // namespace

namespace {

TEST_F(StageFixture, DestroyClearsTheStagesPointsOfInterest) {
    auto stage = built("hooks");
    const std::string section = "stage-" + stage->getID();
    kivo->input->registerPointOfInterest(section, stage->getProp("button")->getVisual(), "kept-elsewhere");
    auto keep = stage->getProp("button")->getVisual();
    ASSERT_FALSE(kivo->input->getPointsOfInterest(section).empty());
    stage->destroy();
    EXPECT_TRUE(kivo->input->getPointsOfInterest(section).empty());
}

}  // namespace
