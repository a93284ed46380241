/*
 * Tests a check box's value, its reports and its point of interest. The parameterised test starts
 * from an unchecked box, plays pointer events into the screen, then compares both the phases
 * reported and the value left behind. The value flips on the release and not on the press, so a
 * press that wanders off before the release changes nothing. `phases` and `values` are both filled
 * through the fixture's recorder().
 */
#include "kivo/frontend/elements/check_box.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kivo/services/input.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

enum class At { Inside, Outside };
struct Step {
    At at;
    const char* phase;
};
struct CheckCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> reported;
    // The value expected after the steps, starting from false; true also turns on the check of the
    // reporting order.
    bool checked;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckBoxPointer : public FrontendFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxPointer, FlipsOnAReleaseOverIt) {
    auto box = screen().newCheckBox(
        {{"id", "sound"}, {"x", 100}, {"y", 100}, {"size", 20}, {"checked", false}}, recorder());
    // Made with its value, reported once.
    ASSERT_EQ(phases, std::vector<std::string>{"valueChanged"});
    // Drops the report made at creation, so that `reported` lists just what the steps caused.
    phases.clear();
    values.clear();
    for (const auto& step : GetParam().steps)
        screen().input(pointer(step.at == At::Inside ? 100 : 300, 100, step.phase));
    EXPECT_EQ(phases, GetParam().reported);
    EXPECT_EQ(box->isChecked(), GetParam().checked);
    // The value change comes before the release.
    if (GetParam().checked) {
        // The last entry belongs to "released" and the one before it to "valueChanged". A release
        // after a press elsewhere gives exactly these two, so index 0 is read; with fewer, the
        // unsigned index would wrap.
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values[values.size() - 2], true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CheckBoxPointer,
    ::testing::Values(
        CheckCase{"pressAndReleaseInside",
                  {{At::Inside, "justPressed"}, {At::Inside, "justReleased"}},
                  {"pressed", "valueChanged", "released"},
                  true},
        CheckCase{"releaseAfterPressElsewhere",
                  {{At::Outside, "justPressed"}, {At::Inside, nullptr}, {At::Inside, "justReleased"}},
                  {"valueChanged", "released"},
                  true},
        CheckCase{"leftBeforeTheRelease",
                  {{At::Inside, "justPressed"}, {At::Outside, nullptr}, {At::Outside, "justReleased"}},
                  {"pressed"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendFixture, ACheckBoxWithoutAValueIsUnsetAndShownUnchecked) {
    auto box = screen().newCheckBox({{"id", "x"}}, recorder());
    EXPECT_EQ(phases, std::vector<std::string>{"valueChanged"});
    // Null, not false: unset stays distinguishable from unchecked, though both are drawn without
    // the mark.
    EXPECT_TRUE(box->getValue().is_null());
    box->update(1);
    EXPECT_FALSE(box->checkMark()->isVisible);
}

TEST_F(FrontendFixture, TwoCheckBoxesWithOneIdGetTheirOwnPointsOfInterest) {
    // The ids are equal on purpose and only `index` differs, so a point of interest named by id
    // alone would clash.
    auto a = screen().newCheckBox({{"id", "same"}, {"index", 1}});
    auto b = screen().newCheckBox({{"id", "same"}, {"index", 2}});
    EXPECT_NE(a->pointOfInterestID(), b->pointOfInterestID());
    EXPECT_EQ(kivo->input->getPointOfInterestID(a->box(), "frontend-test"), a->pointOfInterestID());
    EXPECT_EQ(kivo->input->getPointOfInterestID(b->box(), "frontend-test"), b->pointOfInterestID());
    EXPECT_TRUE(a->getPOIPosition(a->pointOfInterestID()));
    // A box gives a position for its own point of interest and none for its neighbour's.
    EXPECT_FALSE(a->getPOIPosition(b->pointOfInterestID()));
}

}  // namespace
