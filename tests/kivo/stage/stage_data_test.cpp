// A stage definition written by hand: every mistyped value costs that value alone, with one line
// naming the file, the prop and the key; the room builds and plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/support/temp_dirs.h"

namespace {

constexpr const char* kFile = "tests/fixtures/stages/mistyped/stage.cfg";

class StageData : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
    }
    void TearDown() override {
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
    }

    std::unique_ptr<Stage> built() {
        auto stage = std::make_unique<Stage>("tests/fixtures/stages/mistyped");
        stage->build();
        return stage;
    }
    static std::string line(const std::string& prop, const std::string& key, const char* is,
                            const char* want) {
        return std::string("File error: ") + kFile + ": " + (prop.empty() ? "" : "prop \"" + prop + "\": ") +
               "\"" + key + "\" is " + is + ", not " + want + "; the default is used";
    }

    testing_support::TempDirs dirs;
};

TEST_F(StageData, EveryPropBuildsAndEachMistypedValuePrintsOneLine) {
    testing_support::PrintCapture printed;
    auto stage = built();
    EXPECT_EQ(stage->getProps().size(), 7u);
    for (const auto& expected : {
             line("7", "id", "a number", "a text"),
             line("wide", "visual.width", "a text", "a number"),
             line("yes", "isScenery", "a text", "a boolean"),
             line("label", "visual.fontSize", "a text", "a number"),
             line("label", "visual.align", "a number", "a text"),
             line("", "shared", "a text", "a boolean"),
             line("", "properties.visual.x", "a text", "a number"),
         })
        EXPECT_EQ(std::count(printed.lines().begin(), printed.lines().end(), expected), 1) << expected;

    // The defaults: no id, no width, not scenery.
    EXPECT_NE(stage->getProp(""), nullptr);
    ASSERT_NE(stage->getProp("wide"), nullptr);
    EXPECT_EQ(stage->getProp("wide")->getVisual()->contentBounds().width(), 0);
    ASSERT_NE(stage->getProp("yes"), nullptr);
    EXPECT_FALSE(stage->getProp("yes")->isScenery());
    EXPECT_NE(stage->getProp("fine"), nullptr);
}

// The hit tests ask every frame; the line came once, at the build.
TEST_F(StageData, AKeyReadEveryFrameIsReportedOnce) {
    auto stage = built();
    testing_support::PrintCapture printed;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(stage->getProp("yes")->isScenery());
        stage->update(1);
    }
    EXPECT_TRUE(printed.lines().empty()) << printed.lines().front();
}

TEST_F(StageData, AWindowRecordWithANumericNameOpensNothingAndPrintsOneLine) {
    auto stage = built();
    testing_support::PrintCapture printed;
    const auto stagesBefore = kivo->theatre->getStages().size();
    Prop* door = stage->getProp("door");
    ASSERT_NE(door, nullptr);
    const Prop::Point at{door->getX(), door->getY()};
    door->press(at);
    door->release(at);
    EXPECT_TRUE(printed.contains(line("door", "window.name", "a number", "a text")))
        << printed.lines().size();
    EXPECT_EQ(kivo->theatre->getPrimaryWindow(), nullptr);
    EXPECT_EQ(kivo->theatre->getStages().size(), stagesBefore);
}

// Keys given at the top of a prop move into its visual: the visual is still the one being filled
// when they leave the definition.
TEST_F(StageData, TopLevelPlaceKeysBeforeTheVisualPlaceTheProp) {
    auto stage = built();
    Prop* placed = stage->getProp("placed");
    ASSERT_NE(placed, nullptr);
    const auto& screen = engine::display::Display::current();
    EXPECT_DOUBLE_EQ(placed->getX(), screen.contentCenterX() + 30);
    EXPECT_DOUBLE_EQ(placed->getY(), screen.contentCenterY() + 40);
    EXPECT_DOUBLE_EQ(placed->getZ(), 2);
    EXPECT_FALSE(placed->getParams().contains("x"));
}

// The kinds of value a hand-made stage gets wrong most: each costs its value, with its line, and
// every prop is still built.
TEST_F(StageData, EveryWrongKindOfValueHasItsLine) {
    testing_support::PrintCapture printed;
    auto stage = std::make_unique<Stage>("tests/fixtures/stages/mistypedMore");
    stage->build();
    EXPECT_EQ(stage->getProps().size(), 9u);
    const std::string file = "File error: tests/fixtures/stages/mistypedMore/stage.cfg: ";
    auto mistyped = [&](const char* prop, const char* key, const char* is, const char* want) {
        return file + "prop \"" + prop + "\": \"" + key + "\" is " + is + ", not " + want +
               "; the default is used";
    };
    const char* colour = "a colour (three or four numbers, or a hex text)";
    for (const auto& expected : {
             mistyped("pic", "visual.path", "a number", "a text"),
             mistyped("red", "visual.fillColour", "a text", colour),
             mistyped("caption", "visual.text", "a number", "a text"),
             mistyped("lamp", "visual.states", "a number", "a record"),
             mistyped("spot", "visual.hotspot", "a number", "a record"),
             mistyped("poly", "visual.hotspot.vertices", "a text", "a list"),
             mistyped("item", "inventoryID", "a number", "a text or a list of texts"),
             mistyped("link", "stage", "a number", "a text"),
         })
        EXPECT_EQ(std::count(printed.lines().begin(), printed.lines().end(), expected), 1) << expected;
    // A missing image is named as the stage asked for it, once.
    const auto missing = std::count_if(
        printed.lines().begin(), printed.lines().end(),
        [](const std::string& l) { return l.find("mistypedMore/images/none") != std::string::npos; });
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(printed.contains("mistypedMore/images/none.png"));
    ASSERT_NE(stage->getProp("spot"), nullptr);
    EXPECT_TRUE(stage->getProp("spot")->positionInBounds(
        Prop::Point{stage->getProp("spot")->getX(), stage->getProp("spot")->getY()}));
    stage->destroy();
}

}  // namespace
