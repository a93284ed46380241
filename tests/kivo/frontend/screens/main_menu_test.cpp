/*
 * Checks which buttons the main menu offers on each platform and at each stage of play, where they
 * stand and what they open. A test sets the platform, has a new menu built and shown, and then
 * works its buttons directly instead of sending pointer events. The outcome is read from the
 * frontend's current screen or popup and from the flags. Parameterized suites cover the platforms
 * and the flag combinations.
 */
#include "kivo/frontend/screens/main_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/platform/profile.h"
#include "kivo/core/flags.h"
#include "kivo/core/game.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

class MainMenuTest : public FrontendFixture {
  protected:
    void TearDown() override { engine::setPlatform(_saved); }

    // A fresh menu on the platform, shown.
    MainMenu& showOn(const char* platform) {
        // The order matters: the menu is built after the platform is set, and takes the place of
        // the one registered under the same name before.
        engine::setPlatform(*engine::profileForName(platform));
        kivo->frontend->registerScreen("mainMenu", std::make_unique<MainMenu>());
        kivo->frontend->showScreen("mainMenu");
        return *static_cast<MainMenu*>(kivo->frontend->getScreen("mainMenu"));
    }

    // Keeps the menu's own order, so comparing the result with a list checks the order as well as
    // the choice of buttons.
    static std::vector<std::string> visibleIds(const MainMenu& menu) {
        std::vector<std::string> ids;
        for (const auto& b : menu.buttons())
            if (b->isVisible()) ids.push_back(b->getID().get<std::string>());
        return ids;
    }

    void release(MainMenu& menu, const char* id) {
        auto b = menu.button(id);
        ASSERT_NE(b, nullptr);
        // Focus is given first, as if the player had moved to the button, and then it is pressed
        // and released without any pointer position.
        b->getScreen()->setFocus(b.get());
        b->press();
        b->release();
    }

    // A copy taken while the fixture is constructed, before a test can switch the platform.
    engine::PlatformProfile _saved = engine::platform();
};

struct ColumnCase {
    const char* platform;
    // The visible buttons from top to bottom; social tells whether the web and newsletter buttons
    // exist at all.
    std::vector<std::string> ids;
    bool social;
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.platform;
}

// The base fixture is already a GoogleTest class, so only the parameter interface is added to it.
class MainMenuColumns : public MainMenuTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(MainMenuColumns, ShowTheButtonsOfThePlatformInOrderDownTheColumn) {
    MainMenu& menu = showOn(GetParam().platform);
    EXPECT_EQ(visibleIds(menu), GetParam().ids);
    // Both start at -1 as "nothing seen yet": the first visible button only has to lie below that
    // height, and its left edge has nothing to be compared with.
    double lastY = -1;
    double left = -1;
    for (const auto& b : menu.buttons()) {
        if (!b->isVisible()) continue;
        EXPECT_GT(b->getVisual()->y, lastY) << b->getID();
        lastY = b->getVisual()->y;
        // x is taken as the button's middle, so half the width is subtracted. Buttons of different
        // widths therefore have different x but must share this left edge.
        const double edge = b->getVisual()->x - b->back()->width() / 2;
        if (left >= 0) {
            EXPECT_NEAR(edge, left, 0.01) << b->getID();
        }
        left = edge;
    }
    // These two are looked for among all the screen's elements, whether or not they are visible,
    // and one of them is enough to count as social.
    int socialButtons = 0;
    for (const auto& e : menu.getElements())
        if (e->getID() == Json("web") || e->getID() == Json("newsletter")) ++socialButtons;
    EXPECT_EQ(socialButtons > 0, GetParam().social);
}

// "resume" is in none of the lists, since no play has started. Exit is missing on macos and
// switch; switch alone has controls and alone lacks the social buttons.
INSTANTIATE_TEST_SUITE_P(
    Platforms, MainMenuColumns,
    ::testing::Values(ColumnCase{"linux", {"new", "load", "settings", "credits", "reset", "exit"}, true},
                      ColumnCase{"macos", {"new", "load", "settings", "credits", "reset"}, true},
                      ColumnCase{"android", {"new", "load", "settings", "credits", "reset", "exit"}, true},
                      ColumnCase{
                          "switch", {"new", "load", "settings", "controls", "credits", "reset"}, false}),
    [](const auto& info) { return std::string(info.param.platform); });

struct ChoiceCase {
    bool gameStarted, playGamePressed, frontendClosed;
    const char* shown;
};

// "started-pressed-closed" for the flags that are set, then what the menu offers.
std::string choiceName(const ChoiceCase& c) {
    // For example {true, false, true, "new"} gives "StartedClosedShowsNew", and with no flag set
    // the name begins with "Fresh".
    std::string name;
    if (c.gameStarted) name += "Started";
    if (c.playGamePressed) name += "Pressed";
    if (c.frontendClosed) name += "Closed";
    // The text is made a std::string because == on two char pointers would compare addresses.
    return (name.empty() ? std::string("Fresh") : name) + "Shows" +
           (std::string(c.shown) == "resume" ? "Resume" : "New");
}

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << choiceName(c);
}

class MainMenuChoice : public MainMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MainMenuChoice, OffersResumeOnlyOncePlayStartedAndTheMenusClosed) {
    MainMenu& menu = showOn("linux");
    // The flags change after the menu is already on show, so it has to notice them without being
    // shown again.
    kivo->flags->set("gameStarted", GetParam().gameStarted);
    kivo->flags->set("playGamePressed", GetParam().playGamePressed);
    kivo->flags->set("frontendClosed", GetParam().frontendClosed);
    // Decided again every frame while the menu stays on screen.
    steps(1);
    const std::string shown = GetParam().shown;
    EXPECT_TRUE(menu.button(shown.c_str())->isVisible());
    EXPECT_FALSE(menu.button(shown == "new" ? "resume" : "new")->isVisible());
    // Both buttons take the same place, one step above "load". The step is the button gap times
    // the height of the load button, so the gap is a factor and not a distance.
    EXPECT_NEAR(menu.button(shown.c_str())->getVisual()->y,
                menu.button("load")->getVisual()->y -
                    kivo->frontend->getButtonGap() * menu.button("load")->back()->height(),
                0.01);
}

// The three middle rows each leave out one flag, which proves that all three are needed for
// "resume".
INSTANTIATE_TEST_SUITE_P(Flags, MainMenuChoice,
                         ::testing::Values(ChoiceCase{false, false, false, "new"},
                                           ChoiceCase{true, true, false, "new"},
                                           ChoiceCase{true, false, true, "new"},
                                           ChoiceCase{false, true, true, "new"},
                                           ChoiceCase{true, true, true, "resume"}),
                         [](const auto& info) { return choiceName(info.param); });

TEST_F(MainMenuTest, NewGameMarksPlayStartedAndClosesTheMenus) {
    MainMenu& menu = showOn("linux");
    ASSERT_TRUE(kivo->frontend->isOpen());
    // This one button sets two of the three flags that the choice between new and resume depends
    // on.
    release(menu, "new");
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_EQ(kivo->flags->get("playGamePressed"), Json(true));
    EXPECT_EQ(kivo->flags->get("frontendClosed"), Json(true));
}

TEST_F(MainMenuTest, ButtonsLeadToTheirScreensAndPopups) {
    // Of the platforms tested here, switch is the one whose column has the controls button.
    MainMenu& menu = showOn("switch");
    const std::pair<const char*, const char*> screens[] = {
        {"load", "loadGame"}, {"settings", "settings"}, {"controls", "controls"}, {"credits", "credits"}};
    for (const auto& [id, screen] : screens) {
        // Each button leads away from the menu, so it is shown again before the next one is
        // pressed.
        kivo->frontend->showScreen("mainMenu");
        release(menu, id);
        ASSERT_NE(kivo->frontend->getCurrentScreen(), nullptr);
        EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), screen) << id;
    }
    kivo->frontend->showScreen("mainMenu");
    release(menu, "reset");
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "resetGame");
    kivo->frontend->hidePopup();
}

TEST_F(MainMenuTest, ExitAsksFirst) {
    MainMenu& menu = showOn("linux");
    release(menu, "exit");
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    // The button only opens a question; the game is still running for these checks.
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "exitGame");
    kivo->frontend->hidePopup();
}

// The game's title is drawn as a logo: the image stands in for the name, and the column starts
// below it, its left edge 10 units right of the title's.
TEST_F(MainMenuTest, ShowsTheTitleLogoAboveAndLeftOfTheColumn) {
    MainMenu& menu = showOn("linux");
    ASSERT_NE(menu.titleLabel(), nullptr);
    EXPECT_EQ(menu.titleLabel()->getText(), "Skelmira");
    // Hidden but still there with its text, so the label can go on serving as the title's name.
    EXPECT_FALSE(menu.titleLabel()->isVisible());
    ASSERT_NE(menu.titleImage(), nullptr);
    // A missing file leaves an empty group; the logo is a real picture of its configured size.
    const auto logo = menu.titleImage()->getVisual()->contentBounds();
    EXPECT_NEAR(logo.width(), 172, 0.5);
    EXPECT_NEAR(logo.height(), 40, 0.5);
    auto first = menu.button("new");
    // Content y grows downwards, so yMax is the logo's lower edge and yMin the button's upper one.
    EXPECT_GT(first->back()->contentBounds().yMin, logo.yMax);
    EXPECT_NEAR(first->getVisual()->x - first->back()->width() / 2, 30, 0.01);
}

// The dyslexia font halves the hidden title, which would lift the logo above the window's top.
TEST_F(MainMenuTest, TheLogoStaysInsideTheWindowWithTheDyslexiaFont) {
    // Set before the menu is built, so that its title is laid out with this font from the start.
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", true, true);
    MainMenu& menu = showOn("linux");
    ASSERT_NE(menu.titleImage(), nullptr);
    const auto logo = menu.titleImage()->getVisual()->contentBounds();
    // The safe area's origin is its upper edge, so a smaller yMin would mean that the logo sticks
    // out at the top.
    EXPECT_GE(logo.yMin, engine::display::Display::current().safeScreenOriginY());
    EXPECT_GT(menu.button("new")->back()->contentBounds().yMin, logo.yMax);
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", false, true);
}

}  // namespace
