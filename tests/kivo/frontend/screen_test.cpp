/*
 * Checks what a screen does with input, updates, focus and its row of social links, partly by
 * calling the screen directly and partly through the frontend that owns it. A small counting
 * subclass records which hooks are reached while the screen is hidden or shown. The link tests put
 * a recording function in place of the system's URL launcher, so clicking a link adds its address
 * to a list and opens no browser.
 */
#include "kivo/frontend/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/system/url_opener.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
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
    // Called on the screen itself and not through the frontend, so it is the hidden screen that
    // refuses. The return value says whether the event was taken.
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
    // Numbers are given out in update(), counting from 1 in the order the controls were added.
    // Hiding b therefore changes nothing until the next update, when c moves from 3 to 2 and b has
    // no number at all.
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
    // The focus does not come back at once but after a delay, which is why frames are stepped
    // before it is read.
    screen().onPopupClose();
    steps(20);  // past 250 ms
    EXPECT_EQ(screen().getFocus(), first.get());
    EXPECT_TRUE(first->isHighlighted());

    // Cleared so that the second half starts without focus; otherwise the result of the first half
    // would still be there.
    screen().setFocus(nullptr);
    screen().onPopupClose();
    // Destroyed while the focus is still on its way back. The delayed step has to notice this and
    // leave the focus empty instead of giving it to a dead control.
    first->destroy();
    steps(20);
    EXPECT_EQ(screen().getFocus(), nullptr);
}

}  // namespace

namespace {

class SocialLinks : public frontend_testing::FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        // Returning true reports a successful launch. The address is the last argument of the
        // command, and nothing before it is recorded.
        engine::system::setUrlLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // Has to come before addSocialButtons(), which settles whether a link is offered; setting
        // an address later would not bring a button up.
        Pockle.Settings.set("linkDiscord", "discord.example/skelmira", true);
        screen().addSocialButtons();
    }
    void TearDown() override {
        // The launcher captured `this`, so it must be removed before the fixture is destroyed.
        engine::system::setUrlLauncher(nullptr);
        Pockle.Settings.reset("linkDiscord", true);
    }
    // The cast is unchecked, so ids passed here must belong to buttons. An unknown id throws,
    // which GoogleTest reports as a failure of the test.
    elements::Button& link(const char* id) {
        for (const auto& e : screen().getElements())
            if (e->getID() == id) return static_cast<elements::Button&>(*e);
        throw std::runtime_error("no link");
    }
    void click(elements::Button& button) {
        const auto at = button.getVisual()->localToContent(0, 0);
        screen().input(pointer(at.x, at.y, "justPressed"));
        screen().input(pointer(at.x, at.y, "justReleased"));
    }
    std::vector<std::string> opened;
};

TEST_F(SocialLinks, ALinkOpensOnceAMillisecondLaterAndOneWithoutAnAddressIsNotOffered) {
    click(link("discord"));
    // The sound goes off on the click itself, while the address is opened later, in a following
    // frame.
    EXPECT_TRUE(kivo->audio->isMuted());
    click(link("discord"));  // still being opened: ignored
    EXPECT_TRUE(opened.empty());
    steps(2);
    // One entry after two clicks: the second came while the first was pending. The setting holds
    // no scheme, and the https prefix is put in front of it when the link opens.
    EXPECT_EQ(opened, std::vector<std::string>{"https://discord.example/skelmira"});
    // The next press on a screen brought the sound back.
    EXPECT_FALSE(kivo->audio->isMuted());

    // No address: no button, and a press where it would stand neither mutes nor opens.
    EXPECT_FALSE(link("facebook").isVisible());
    click(link("facebook"));
    EXPECT_FALSE(kivo->audio->isMuted());
    steps(2);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SocialLinks, TheRowHasSevenLinksInOrderTouchingLeftToRight) {
    const char* keys[] = {"linkFacebook", "linkTwitter", "linkBluesky", "linkPatreon", "linkHome"};
    for (const char* key : keys) Pockle.Settings.set(key, "example.org/", true);
    // A fresh screen, because the one from SetUp() already got its row while most of these
    // addresses were unset.
    kivo->frontend->registerScreen("test", Screen::newScreen("test"));
    kivo->frontend->showScreen("test");
    screen().addSocialButtons();
    // Reset before the row is looked at: the buttons keep the state they were given when they were
    // added. The Discord address stays, since SetUp() set it and TearDown() resets it.
    for (const char* key : keys) Pockle.Settings.reset(key, true);
    const char* ids[] = {"facebook", "twitter", "bluesky", "discord", "web", "newsletter", "patreon"};
    for (std::size_t i = 1; i < std::size(ids); ++i) {
        auto& a = link(ids[i - 1]);
        auto& b = link(ids[i]);
        // x is the middle of a button, so half the width leads to its edge. A button 20 wide at 50
        // ends at 60, and the next one, just as wide, has to stand at 70 to touch it.
        const double right = a.getVisual()->x + a.back()->width() / 2;
        const double left = b.getVisual()->x - b.back()->width() / 2;
        EXPECT_NEAR(right, left, 1e-6) << ids[i];
        EXPECT_TRUE(b.isVisible()) << ids[i];
    }
}

}  // namespace
