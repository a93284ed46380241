#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/formats/json_io.h"
#include "engine/platform/profile.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/support/temp_dirs.h"

namespace {

// Polygon authoring in the development simulator: with the authoring button held, each press
// drops a point; three or more make a prop, and letting the button go prints its definition.
class PolygonAuthoring : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlatformProfile simulator = _saved;
        simulator.environment = "simulator";
        engine::setPlatform(simulator);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "noscripts"}});
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
        kivo->theatre->postInit();
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        ASSERT_TRUE(kivo->theatre->changeStage("noscripts"));
        _button = Pockle.Input.getAction("createPolygon").front();
    }
    void TearDown() override {
        Pockle.Input.setButtonState(_button, "released");
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
        engine::setPlatform(_saved);
    }

    // Presses at content points while the authoring button is held, then lets it go.
    void draw(const std::vector<std::pair<double, double>>& points) {
        Pockle.Input.setButtonState(_button, "pressed");
        for (const auto& [x, y] : points)
            kivo->theatre->input({{"x", x}, {"y", y}, {"phase", "justPressed"}});
    }
    void letGo() { Pockle.Input.setButtonState(_button, "justReleased"); }

    Stage& stage() { return *kivo->theatre->getCurrentStage(); }
    static double cx() { return engine::display::Display::current().contentCenterX(); }
    static double cy() { return engine::display::Display::current().contentCenterY(); }

    testing_support::TempDirs dirs;
    engine::PlatformProfile _saved = engine::platform();
    std::string _button;
};

TEST_F(PolygonAuthoring, TheAuthoredPropCoversTheDrawnPointsAndItsDefinitionIsPrinted) {
    // A right triangle: its centroid lies well off the centre of its box.
    const double left = cx() - 60, top = cy() - 30;
    draw({{left, top}, {left + 90, top}, {left, top + 60}});
    Prop* prop = stage().getProp("prop2");
    ASSERT_NE(prop, nullptr);
    const auto bounds = prop->getVisual()->contentBounds();
    EXPECT_NEAR(bounds.xMin, left, 0.5);
    EXPECT_NEAR(bounds.xMax, left + 90, 0.5);
    EXPECT_NEAR(bounds.yMin, top, 0.5);
    EXPECT_NEAR(bounds.yMax, top + 60, 0.5);
    // Hit where it was drawn: inside near the right angle, outside across the long side.
    EXPECT_EQ(kivo->theatre->getPrimaryProp({{"x", left + 10}, {"y", top + 10}}), prop);
    EXPECT_NE(kivo->theatre->getPrimaryProp({{"x", left + 80}, {"y", top + 50}}), prop);

    testing_support::PrintCapture printed;
    letGo();
    ASSERT_EQ(printed.lines().size(), 1u);
    const auto definition = engine::parseJson(printed.lines().front());
    ASSERT_TRUE(definition && definition->is_object()) << printed.lines().front();
    EXPECT_EQ(definition->value("id", std::string()), "prop2");
    const Json& visual = (*definition)["visual"];
    EXPECT_NEAR(visual.value("x", 0.0), -60 + 45, 0.05);
    EXPECT_NEAR(visual.value("y", 0.0), -30 + 30, 0.05);
    ASSERT_TRUE(visual["vertices"].is_array());
    EXPECT_EQ(visual["vertices"].size(), 6u);
    // Letting go ends the drawing: the prop stays, the next points start a new one.
    EXPECT_EQ(stage().getProp("prop2"), prop);
}

TEST_F(PolygonAuthoring, EachPointAfterTheThirdRedrawsTheOnePropUnderItsNumberAndTwoPointsMakeNone) {
    const double left = cx() - 40, top = cy() - 40;
    draw({{left, top}, {left + 80, top}});
    EXPECT_EQ(stage().getProp("prop2"), nullptr);
    draw({{left + 80, top + 80}, {left, top + 80}});
    ASSERT_NE(stage().getProp("prop2"), nullptr);
    EXPECT_EQ(stage().getProp("prop3"), nullptr);
    const auto bounds = stage().getProp("prop2")->getVisual()->contentBounds();
    EXPECT_NEAR(bounds.width(), 80, 0.5);
    EXPECT_NEAR(bounds.height(), 80, 0.5);
    EXPECT_NEAR((bounds.xMin + bounds.xMax) / 2, cx(), 0.5);
    EXPECT_NEAR((bounds.yMin + bounds.yMax) / 2, cy(), 0.5);
}

}  // namespace
