/*
 * Checks the shared button and panel styling by measuring the colours it leaves on real display
 * objects. luminance() turns a colour into its relative luminance and contrast() compares two of
 * them by the WCAG formula, so legibility becomes a number with a minimum. Button states run as
 * parameterised cases, each with its own minimum; the panel test measures text against both ends
 * of a gradient.
 */
#include "kivo/tools/ui/style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/display/factory.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace d = engine::display;
using ui::style::ButtonState;
using ui::style::Rgba;

// Channels are expected in the range 0 to 1. Each is converted from sRGB to linear light before
// weighting; the weights add up to 1, so white gives 1 and black 0.
double luminance(Rgba c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the arguments does not matter, as the lighter colour always goes on top. Equal
// colours give 1, black on white gives 1.05 / 0.05 = 21.
double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct StateCase {
    const char* name;
    ButtonState state;
    double minimumContrast;
};

// GoogleTest finds this overload by the argument's namespace and uses it to name a case in its
// output.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonStyle : public testing::TestWithParam<StateCase> {};

// Every state's label stays legible on its own plate.
TEST_P(ButtonStyle, TheLabelReadsOnItsPlate) {
    testing_support::TempDirs dirs;
    // Made with a corner radius of 0, so the radius checked at the end is the one styleButton
    // sets.
    auto back = d::newRoundedRect(nullptr, 0, 0, 40, 20, 0);
    auto label = d::newText(nullptr, d::Text::Options{});
    ui::style::styleButton(*back, label.get(), nullptr, GetParam().state);
    // The contrast below reads a single fill colour, which describes the whole plate only when the
    // fill is solid.
    ASSERT_EQ(back->fill().kind, d::Paint::Kind::Solid);
    EXPECT_EQ(label->fill().colour, ui::style::buttonTextColour(GetParam().state));
    EXPECT_GE(contrast(label->fill().colour, back->fill().colour), GetParam().minimumContrast);
    EXPECT_DOUBLE_EQ(back->cornerRadius(), ui::style::buttonRadius);
}

// The case name also becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(States, ButtonStyle,
                         testing::Values(StateCase{"normal", ButtonState::normal, 7},
                                         StateCase{"highlighted", ButtonState::highlighted, 7},
                                         StateCase{"disabled", ButtonState::disabled, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonPlates, AHighlightedPlateStandsApartFromAnIdleOne) {
    testing_support::TempDirs dirs;
    auto idle = d::newRect(nullptr, 0, 0, 40, 20);
    auto lit = d::newRect(nullptr, 0, 0, 40, 20);
    ui::style::styleButton(*idle, nullptr, nullptr, ButtonState::normal);
    ui::style::styleButton(*lit, nullptr, nullptr, ButtonState::highlighted);
    EXPECT_GE(contrast(idle->fill().colour, lit->fill().colour), 3);
}

TEST(PanelStyle, APanelIsFramedAndItsTextReadsOnBothEndsOfItsFill) {
    testing_support::TempDirs dirs;
    auto parent = d::newGroup(nullptr);
    auto panel = ui::style::newPanel(parent.get(), 200, 100, 10, 20);
    EXPECT_EQ(panel->parent(), parent.get());
    EXPECT_DOUBLE_EQ(panel->x, 10);
    EXPECT_DOUBLE_EQ(panel->y, 20);
    EXPECT_EQ(panel->fill().kind, d::Paint::Kind::Gradient);
    EXPECT_EQ(panel->strokeColor(), ui::style::palette::brass);
    EXPECT_DOUBLE_EQ(panel->strokeWidth(), ui::style::frameWidth);
    // A gradient has two end colours and the text may lie over either, so both must reach the
    // minimum.
    for (Rgba end : {panel->fill().colour, panel->fill().colour2})
        EXPECT_GE(contrast(ui::style::palette::parchment, end), 7);
    parent->removeSelf();
}

}  // namespace
