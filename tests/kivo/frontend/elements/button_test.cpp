/*
 * Tests how a button turns pointer events into reports, how it is registered as a point of
 * interest, and when its plate is lit. The parameterised test plays a sequence of events into the
 * screen and compares the phases gathered by the fixture's recorder(). The other tests work on
 * single buttons or on those of the "deletePhoto" popup, using steps() where frames have to pass
 * before a plate or highlight is looked at. Popups belong to the global `kivo->frontend`, so each
 * test that shows one hides it again before it ends.
 */
#include "kivo/frontend/elements/button.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kivo/services/input.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

// Where each pointer event of a sequence lands.
enum class At { Inside, Outside };
struct Step {
    At at;
    const char* phase;  // nullptr: a hover
};
struct ButtonCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> reported;
};

// Found by GoogleTest through the argument's namespace, so a failing case is printed by its name.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonPointer : public FrontendFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPointer, ReportsPressAndReleaseByWhereThePointerWent) {
    auto button =
        screen().newButton({{"id", "go"},
                            {"x", 100},
                            {"y", 100},
                            {"label", {{"text", "Go"}, {"fontSize", 12}, {"width", 40}, {"height", 16}}}},
                           recorder());
    // Events enter at the screen, not at the button, so the screen's choice of who receives them
    // is part of what is tested.
    for (const auto& step : GetParam().steps) {
        // The label is 40 wide at x 100, which leaves 300 well clear of it.
        const double x = step.at == At::Inside ? 100 : 300;
        screen().input(pointer(x, 100, step.phase));
    }
    // The whole list is compared, so a repeated or extra report fails as well; a mere hover has to
    // leave it empty.
    EXPECT_EQ(phases, GetParam().reported);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonPointer,
    ::testing::Values(
        ButtonCase{"pressAndReleaseInside",
                   {{At::Inside, "justPressed"}, {At::Inside, "justReleased"}},
                   {"pressed", "released"}},
        // The hover gives it focus, so a release over it counts although the press began elsewhere.
        ButtonCase{"releaseAfterPressElsewhere",
                   {{At::Outside, "justPressed"}, {At::Inside, nullptr}, {At::Inside, "justReleased"}},
                   {"pressed", "released"}},
        ButtonCase{"leftBeforeTheRelease",
                   {{At::Inside, "justPressed"}, {At::Outside, nullptr}, {At::Outside, "justReleased"}},
                   {"pressed"}},
        ButtonCase{"hoverOnly", {{At::Inside, nullptr}, {At::Outside, nullptr}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendFixture, AButtonIsAPointOfInterestOfItsScreenUntilDestroyed) {
    auto button = screen().newButton({{"id", "go"}, {"label", {{"text", "Go"}}}});
    // Fetched up front because the checks after destroy() still ask about it.
    auto visual = button->getVisual();
    EXPECT_EQ(kivo->input->getPointOfInterestID(visual, "frontend-test"), "button-go");
    ASSERT_EQ(screen().getElements().back(), button);
    // Has to undo three things: the registered point of interest, the place in the screen's
    // element list and the visual's parent.
    button->destroy();
    EXPECT_EQ(kivo->input->getPointOfInterestID(visual, "frontend-test"), "");
    for (const auto& element : screen().getElements()) EXPECT_NE(element, button);
    EXPECT_EQ(visual->parent(), nullptr);
}

TEST_F(FrontendFixture, APopupsButtonsHaveThePopupsSection) {
    kivo->frontend->showPopup("deletePhoto");
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    // ASSERT, not EXPECT, since the lines below index both buttons. Their ids count from 1, so
    // index 0 is "button-1", and the section is "popup-" with the popup's name.
    ASSERT_EQ(popup->getButtons().size(), 2u);
    EXPECT_EQ(kivo->input->getPointOfInterestID(popup->getButtons()[0]->getVisual(), "popup-deletePhoto"),
              "button-1");
    EXPECT_EQ(kivo->input->getPointOfInterestID(popup->getButtons()[1]->getVisual(), "popup-deletePhoto"),
              "button-2");
    kivo->frontend->hidePopup();
}

TEST_F(FrontendFixture, APressedButtonIsNotLeftLitUnderThePopupItOpened) {
    // The popup opens from inside the button's own listener, while the screen is still handling
    // the release.
    auto button =
        screen().newButton({{"id", "ask"},
                            {"x", 100},
                            {"y", 100},
                            {"label", {{"text", "Ask"}, {"fontSize", 12}, {"width", 40}, {"height", 16}}}},
                           [](const ElementEvent& e) {
                               if (e.phase == "released") kivo->frontend->showPopup("deletePhoto");
                           });
    // The cursor itself is put over the button and stays there, because the highlight has to
    // return after the popup closes without any new pointer event.
    Pockle.Cursor.setPosition(100, 100);
    steps(1);
    ASSERT_TRUE(button->isHighlighted());
    screen().input(pointer(100, 100, "justPressed"));
    screen().input(pointer(100, 100, "justReleased"));
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    // The pointer is still where the press was.
    steps(2);
    EXPECT_FALSE(button->isHighlighted());
    // Its lit plate is what a player sees: dark under the popup, lit again once it closes.
    ASSERT_NE(button->plate(), nullptr);
    EXPECT_FALSE(button->plate()->isVisible);
    EXPECT_NE(screen().getFocus(), button.get());
    kivo->frontend->hidePopup();
    steps(1);
    // One frame after closing is enough, with the cursor unmoved.
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->plate()->isVisible);
}

// A popup's buttons show their plates unlit, narrower than their touching hit areas.
TEST_F(FrontendFixture, APopupsButtonsShowTheirPlatesApart) {
    kivo->frontend->showPopup("deletePhoto");
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    steps(1);
    const auto& buttons = popup->getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    for (const auto& b : buttons) {
        ASSERT_NE(b->plate(), nullptr);
        EXPECT_TRUE(b->plate()->isVisible);
    }
    // Strictly less, so plates that merely touch fail too; it also fixes the first button as the
    // left one.
    EXPECT_LT(buttons[0]->plate()->contentBounds().xMax, buttons[1]->plate()->contentBounds().xMin);
    kivo->frontend->hidePopup();
}

}  // namespace
