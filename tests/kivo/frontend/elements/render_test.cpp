// One of each element kind drawn: how it looks is its behaviour.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/check_box.h"
#include "kivo/frontend/elements/image.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/elements/scrollview.h"
#include "kivo/frontend/elements/slider.h"
#include "kivo/frontend/elements/text_field.h"
#include "tests/kivo/frontend/frontend_fixture.h"
#include "tests/support/gl_context.h"

namespace {

using frontend_testing::FrontendFixture;

// `kind` is both the test's suffix and part of the reference's name: "slider" is compared with
// "frontend-slider", so renaming a case means renaming its reference. `make` builds the element on
// the fixture's screen.
struct KindCase {
    const char* kind;
    std::function<ElementPtr(Screen&)> make;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.kind;
}

class ElementRender : public FrontendFixture, public ::testing::WithParamInterface<KindCase> {
  protected:
    // A member, so it is built after the fixture's base but before SetUp() runs, and lasts until
    // after TearDown().
    testing_support::GlContext gl{569, 320};
};

TEST_P(ElementRender, LooksAsItsReference) {
    // GTEST_SKIP returns from the test, so a machine without GL reports a skip and not a failure.
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    auto element = GetParam().make(screen());
    ASSERT_NE(element, nullptr);
    // Runs before the capture so that whatever an element applies per frame is in the picture.
    // Only the element is updated, not the screen.
    element->update(1);
    // Takes the element's visual alone, so nothing else on the screen can affect the comparison.
    auto image = engine::display::Display::current().captureObjectTexture(*element->getVisual());
    // Guards the dereference below.
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, std::string("frontend-") + GetParam().kind, 8));
}

// Shared by both button cases, which leaves focus as the only difference between their pictures.
Json buttonLabel(const char* text) {
    return {{"text", text}, {"font", "fenwold"}, {"fontSize", 14}, {"width", 80}, {"height", 20}};
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ElementRender,
    ::testing::Values(
        KindCase{
            "label",
            [](Screen& s) {
                return s.newLabel(
                    {{"text", "Settings"}, {"font", "fenwold"}, {"fontSize", 16}, {"x", 100}, {"y", 100}});
            }},
        KindCase{
            "button",
            [](Screen& s) {
                return s.newButton({{"id", "play"}, {"x", 100}, {"y", 100}, {"label", buttonLabel("Play")}});
            }},
        KindCase{"buttonHighlighted",
                 [](Screen& s) {
                     auto b = s.newButton(
                         {{"id", "play"}, {"x", 100}, {"y", 100}, {"label", buttonLabel("Play")}});
                     // Focus is set directly, with no pointer event, and it takes the raw pointer
                     // while the returned one keeps the button alive.
                     s.setFocus(b.get());
                     return b;
                 }},
        KindCase{
            "checkBox",
            [](Screen& s) {
                return s.newCheckBox({{"id", "c"}, {"x", 100}, {"y", 100}, {"size", 16}, {"checked", true}});
            }},
        KindCase{
            "image",
            [](Screen& s) {
                return s.newImage(
                    {{"path", "background.png"}, {"width", 175}, {"height", 90}, {"x", 100}, {"y", 100}});
            }},
        KindCase{"slider",
                 [](Screen& s) {
                     return s.newSlider({{"id", "v"}, {"x", 200}, {"y", 100}, {"size", 12}, {"value", 0.6}});
                 }},
        KindCase{"sliderList",
                 [](Screen& s) {
                     // A range given as `values` makes the slider choose from a list, so its value
                     // is one of the strings and it needs a font to show it.
                     return s.newSlider({{"id", "e"},
                                         {"x", 200},
                                         {"y", 100},
                                         {"size", 12},
                                         {"font", "fenwold"},
                                         {"fontSize", 8},
                                         {"value", "crossFade"},
                                         {"range", {{"values", {"crossFade", "fromLeft"}}}}});
                 }},
        KindCase{"scrollview",
                 [](Screen& s) {
                     auto view = s.newScrollview();
                     // Bars 24 high are set 30 apart, at y 20, 50 and 80, which leaves gaps of 6.
                     // Red rises from 0.2 through 0.5 to 0.8, so a missing or swapped row shows in
                     // the picture.
                     for (int i = 0; i < 3; ++i) {
                         // Made without a parent; addRow() hands it to the view.
                         auto row = engine::display::newGroup(nullptr);
                         auto bar = engine::display::newRect(row.get(), 100, 20 + i * 30, 160, 24);
                         bar->setFillColor({0.2f + 0.3f * i, 0.3f, 0.5f, 1});
                         view->addRow(row);
                     }
                     view->update(1);
                     return view;
                 }},
        KindCase{"textField",
                 [](Screen& s) {
                     auto field = s.newTextField({{"x", 100}, {"y", 100}, {"width", 120}, {"height", 24}});
                     field->nativeField().setText("gk8-2xq");
                     // The order matters: the text is in the native field before the field is
                     // selected, one update runs while it is selected, and it is deselected before
                     // the test captures it, so the picture shows the field at rest.
                     field->select();
                     field->update(1);
                     field->deselect();
                     return field;
                 }}),
    [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
