/*
 * Tests how a slider's arrows and box change its value, for numeric ranges and for lists. The
 * parameterised test turns named places into content coordinates from the slider's own parts,
 * plays the events into the screen, and compares the final value and whether a release was
 * reported. The remaining tests use manuallyPress(), whose release follows by itself a little
 * later, so they run steps() before looking at the result.
 */
#include "kivo/frontend/elements/slider.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kivo/services/input.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

// Places, not coordinates, because they are known only once the slider has been laid out; the
// switch in the test resolves them.
enum class At { Right, Left, Box52, BoxLeftEdge, Outside };
struct Step {
    At at;
    const char* phase;
};
struct SliderCase {
    const char* name;
    Json range;  // null: the default range
    Json start;
    std::vector<Step> steps;
    Json expected;
    bool released;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderPointer : public FrontendFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderPointer, StepsAndDragsWithinItsRange) {
    Json params = {{"id", "volume"}, {"x", 200}, {"y", 100}, {"size", 10}, {"value", GetParam().start}};
    // Left out when null, so the slider falls back to its default range.
    if (!GetParam().range.is_null()) params["range"] = GetParam().range;
    auto slider = screen().newSlider(params, recorder());
    EXPECT_TRUE(phases.empty());  // the initial value is set silently
    const auto box = slider->box()->contentBounds();
    for (const auto& step : GetParam().steps) {
        double x = 0, y = 100;
        switch (step.at) {
            case At::Right:
                // The arrow's own origin converted to content coordinates, which is what pointer()
                // is given.
                x = slider->rightArrow()->localToContent(0, 0).x;
                break;
            case At::Left:
                x = slider->leftArrow()->localToContent(0, 0).x;
                break;
            case At::Box52:
                // On the default range 0.52 lies between the steps 0.50 and 0.55 and is expected
                // to land on the nearer, 0.5.
                x = box.xMin + 0.52 * box.width();
                break;
            case At::BoxLeftEdge:
                x = box.xMin;
                break;
            case At::Outside:
                x = 20;
                break;
        }
        screen().input(pointer(x, y, step.phase));
    }
    // Numbers get a tolerance, since they come from floating-point steps; list values, strings or
    // colours, must match exactly.
    if (GetParam().expected.is_number())
        EXPECT_NEAR(slider->getValue().get<double>(), GetParam().expected.get<double>(), 1e-9);
    else
        EXPECT_EQ(slider->getValue(), GetParam().expected);
    // Compares two truths: exactly one "released" has to coincide with the case expecting it.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "released") == 1, GetParam().released);
}

const Json kPress = "justPressed";
// An arrow's step needs both halves on the arrow, as the releasedOutside case shows by ending at
// its starting value.
const std::vector<Step> kRightClick = {{At::Right, "justPressed"}, {At::Right, "justReleased"}};
const std::vector<Step> kLeftClick = {{At::Left, "justPressed"}, {At::Left, "justReleased"}};
const Json kModes = {{"values", {"normal", "fullscreen"}}};
// Lists wrap at both ends: right from the last colour gives the first, left from the first gives
// the last. A numeric range stops instead, so right at 1.0 stays 1.0.
const Json kColours = {{"values", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {"colours", true}};

// In listBoxWrapsToTheFirst the click is past the middle of a two-entry list yet yields the first
// entry: in a list, the box steps forward and doesn't pick by position.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SliderPointer,
    ::testing::Values(SliderCase{"dragTo52PercentRounds",
                                 nullptr,
                                 0.0,
                                 {{At::Box52, "justPressed"}, {At::Box52, "justReleased"}},
                                 0.5,
                                 true},
                      SliderCase{"rightArrowReachesTheTop", nullptr, 0.95, kRightClick, 1.0, true},
                      SliderCase{"rightArrowAtTheTopStays", nullptr, 1.0, kRightClick, 1.0, true},
                      SliderCase{"leftEdgeOfOneToForty",
                                 {{"min", 1}, {"max", 40}, {"increment", 1}},
                                 20,
                                 {{At::BoxLeftEdge, "justPressed"}, {At::BoxLeftEdge, "justReleased"}},
                                 1,
                                 true},
                      SliderCase{"listRightArrow", kModes, "normal", kRightClick, "fullscreen", true},
                      SliderCase{"listBoxWrapsToTheFirst",
                                 kModes,
                                 "fullscreen",
                                 {{At::Box52, "justPressed"}, {At::Box52, "justReleased"}},
                                 "normal",
                                 true},
                      SliderCase{"coloursWrapForward", kColours, Json::array({0, 0, 1}), kRightClick,
                                 Json::array({1, 0, 0}), true},
                      SliderCase{"coloursWrapBack", kColours, Json::array({1, 0, 0}), kLeftClick,
                                 Json::array({0, 0, 1}), true},
                      // The slider never sees a release outside itself: no step, no "released".
                      SliderCase{"releasedOutside",
                                 nullptr,
                                 0.5,
                                 {{At::Right, "justPressed"}, {At::Outside, "justReleased"}},
                                 0.5,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendFixture, ASteppedValueIsReportedAtTheTopToo) {
    auto slider = screen().newSlider({{"x", 200}, {"y", 100}, {"value", 1.0}}, recorder());
    // The value is already at the top, so the one report expected comes from the attempted step
    // and not from a change; creation reports nothing.
    slider->manuallyPress("right");
    steps(5);  // past the 50 ms of the manual release
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "valueChanged"), 1);
    EXPECT_DOUBLE_EQ(slider->getValue().get<double>(), 1.0);
}

TEST_F(FrontendFixture, ADestroyedSliderIgnoresItsPendingManualRelease) {
    auto slider = screen().newSlider({{"x", 200}, {"y", 100}, {"value", 0.5}}, recorder());
    auto right = slider->rightArrow();
    EXPECT_NE(kivo->input->getPointOfInterestID(right, "frontend-test"), "");
    slider->manuallyPress("right");
    // Falls between the press and its delayed release, which is still pending at this point.
    slider->destroy();
    EXPECT_EQ(kivo->input->getPointOfInterestID(right, "frontend-test"), "");
    // Long enough for the release to have come due; without it the checks below would pass
    // trivially.
    steps(5);
    EXPECT_DOUBLE_EQ(slider->getValue().get<double>(), 0.5);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "released"), 0);
}

// What the store keeps is what the player sees: a step of 0.05 from 0.1 is 0.15, not
// 0.15000000000000002, also on the way into settings.ini.
TEST_F(FrontendFixture, SteppedAndDraggedValuesAreKeptRounded) {
    auto slider = screen().newSlider({{"x", 200}, {"y", 100}, {"value", 0.1}}, recorder());
    slider->manuallyPress("right");
    steps(5);
    // Compares the printed text, because EXPECT_DOUBLE_EQ would accept 0.15000000000000002 as
    // 0.15.
    EXPECT_EQ(slider->getValue().dump(), "0.15");
    // setValue() has to round as well, not just the arrows.
    slider->setValue(0.7000000000000001);
    EXPECT_EQ(slider->getValue().dump(), "0.7");
}

}  // namespace
