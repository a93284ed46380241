#include "kivo/frontend/screen.h"

#include <gtest/gtest.h>

#include "kivo/frontend/elements/button.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

// A screen that counts what reaches it.
struct CountingScreen : Screen {
    using Screen::Screen;
    void onShow(const Json&) override { ++shown; }
    void onHide() override { ++hidden; }
    void onUpdate() override { ++updates; }
    int shown = 0, hidden = 0, updates = 0;
};

TEST_F(FrontendFixture, AHiddenScreenTakesNothingAndAShownOneEverything) {
    auto owned = std::make_unique<CountingScreen>("counting");
    CountingScreen& counting = *owned;
    kivo->frontend->registerScreen("counting", std::move(owned));
    const Json press = pointer(5, 5, "justPressed");
    EXPECT_FALSE(counting.input(press));
    EXPECT_FALSE(counting.tap(pointer(5, 5)));
    counting.update(1);
    EXPECT_EQ(counting.updates, 0);

    kivo->frontend->showScreen("counting");
    EXPECT_EQ(counting.shown, 1);
    EXPECT_FALSE(screen().isVisible());  // the screen shown before was hidden
    // Nothing there, yet the event is taken so that nothing under the menus reacts.
    EXPECT_TRUE(counting.input(press));
    EXPECT_TRUE(counting.tap(pointer(5, 5)));
    EXPECT_TRUE(kivo->frontend->input(press));
    counting.update(1);
    EXPECT_EQ(counting.updates, 1);

    // While the menus are closed a screen takes nothing.
    kivo->frontend->close();
    EXPECT_EQ(counting.hidden, 1);
    EXPECT_FALSE(kivo->frontend->input(press));
}

TEST_F(FrontendFixture, TabIndicesSkipHiddenControls) {
    auto a = screen().newButton({{"id", "a"}, {"label", {{"text", "A"}}}});
    auto b = screen().newButton({{"id", "b"}, {"label", {{"text", "B"}}}});
    auto c = screen().newButton({{"id", "c"}, {"label", {{"text", "C"}}}});
    screen().update(1);
    EXPECT_EQ(a->tabIndex, 1);
    EXPECT_EQ(c->tabIndex, 3);
    b->hide();
    screen().update(1);
    EXPECT_EQ(c->tabIndex, 2);
    EXPECT_FALSE(b->tabIndex);
    EXPECT_EQ(screen().countSelectableElements(), 2u);
}

TEST_F(FrontendFixture, AfterAPopupTheFirstControlGetsTheFocusBackUnlessItWentAway) {
    auto first = screen().newButton({{"id", "first"}, {"label", {{"text", "First"}}}});
    screen().onPopupClose();
    steps(20);  // past 250 ms
    EXPECT_EQ(screen().getFocus(), first.get());
    EXPECT_TRUE(first->isHighlighted());

    screen().setFocus(nullptr);
    screen().onPopupClose();
    first->destroy();
    steps(20);
    EXPECT_EQ(screen().getFocus(), nullptr);
}

}  // namespace
