/*
 * Steps the frontend's clock through the life of the new-location card and checks it on both sides
 * of its two turning points, the exit and the end of the flight into the HUD's locations button.
 * While it is up the card is the current popup, takes the pointer and holds back the running
 * message. Closing it, early or on time, must take its flying picture and its pending timers
 * along. Other tests cover the open map, a second showing, missing images and the drawn look.
 */
#include "kivo/frontend/popups/new_location.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/navigation/locations.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/messages.h"
#include "tests/kivo/frontend/frontend_fixture.h"
#include "tests/support/gl_context.h"

namespace {

using frontend_testing::FrontendFixture;

// Frames of the stepped clock (60 a second) to the card's exit and to the end of its flight.
constexpr int kToExit = 300;
// At 60 frames a second the card stays for five seconds and flies for half a second, so it closes
// at frame 330 after it was shown. Tests step a few frames past these marks to leave room for
// rounding.
constexpr int kFlight = 30;

class NewLocationTest : public FrontendFixture {
  protected:
    // Looks the card up by name, not as the current popup, so it can also be inspected after it
    // has closed. The cast is unchecked and relies on that name being registered to this type.
    NewLocationPopup& card() {
        return static_cast<NewLocationPopup&>(*kivo->frontend->getPopup("newLocation"));
    }

    void show(const char* location = "bar") {
        kivo->frontend->showPopup("newLocation", nullptr, {{"location", location}});
    }

    bool cardIsCurrent() { return kivo->frontend->getCurrentPopup() == &card(); }
};

TEST_F(NewLocationTest, TheCardShowsThenFliesIntoTheLocationsButtonAndCloses) {
    kivo->frontend->close();
    show();
    ASSERT_TRUE(cardIsCurrent());
    EXPECT_TRUE(card().keepHudVisible);
    EXPECT_EQ(card().getCaption()->getText(), "Bar");
    EXPECT_FALSE(card().getCaption()->getVisual()->isVisible);
    ASSERT_NE(card().picture(), nullptr);
    ASSERT_NE(card().nameImage(), nullptr);
    ASSERT_NE(card().star(), nullptr);
    // Held here so that its final position and parent can still be read once the card has given it
    // up.
    auto fake = card().fakePicture();
    ASSERT_NE(fake, nullptr);
    EXPECT_FALSE(fake->isVisible);
    // It hangs in the HUD and not in the card, so its x and y can be compared directly with those
    // of the HUD button below.
    EXPECT_EQ(fake->parent(), kivo->hud->getVisual().get());

    // Frame 295, just before the exit. The next steps lead to 305, in mid-flight, and to 335,
    // after the end at 330.
    steps(kToExit - 5);
    EXPECT_TRUE(cardIsCurrent());
    EXPECT_TRUE(card().isVisible());
    EXPECT_FALSE(fake->isVisible);
    steps(10);
    EXPECT_TRUE(fake->isVisible);
    steps(kFlight);
    EXPECT_FALSE(cardIsCurrent());
    EXPECT_FALSE(card().isVisible());
    const auto button = kivo->hud->getButton("locations");
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(fake->x, button->x);
    EXPECT_DOUBLE_EQ(fake->y, button->y);
    // It lands at a quarter of its size and fully transparent, so removing it causes no visible
    // jump.
    EXPECT_DOUBLE_EQ(fake->xScale, 0.25);
    EXPECT_DOUBLE_EQ(fake->alpha, 0);
    // Removed with the card.
    EXPECT_EQ(fake->parent(), nullptr);
    EXPECT_EQ(card().fakePicture(), nullptr);
}

TEST_F(NewLocationTest, TheCaptionShownBeforeTheCardComesBackWhenItCloses) {
    kivo->frontend->close();
    // A long delay keeps the message from running out by itself during the 335 frames stepped
    // below; otherwise there would be nothing to bring back.
    Pockle.Settings.set("messagesWordDelay", 1000, true);
    kivo->messages->show("The lamp is lit and the door stands open wide");
    show();
    EXPECT_FALSE(kivo->messages->currentlyHasMessage());
    steps(kToExit + kFlight + 5);
    ASSERT_FALSE(cardIsCurrent());
    ASSERT_TRUE(kivo->messages->currentlyHasMessage());
    EXPECT_EQ(kivo->messages->caption()->text(), "The lamp is lit and the door stands open wide");
    Pockle.Settings.reset("messagesWordDelay", true);
}

TEST_F(NewLocationTest, WhileShownItTakesEveryPointerEventAndAfterwardsNone) {
    kivo->frontend->close();
    const Json press = pointer(10, 10, "justPressed");
    // The same press is tried before, during and after the card. With the menus closed and no
    // popup up, it is left to the game.
    EXPECT_FALSE(kivo->frontend->input(press));
    show();
    EXPECT_TRUE(kivo->frontend->input(press));
    // An event with a null phase is taken too, not just presses.
    EXPECT_TRUE(kivo->frontend->input(pointer(200, 150, nullptr)));
    steps(kToExit + kFlight + 5);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_FALSE(kivo->frontend->input(press));
}

TEST_F(NewLocationTest, WithTheMapOpenItHidesAtOnceDoesNotFlyAndStillCloses) {
    kivo->frontend->close();
    kivo->locations->open();
    ASSERT_TRUE(kivo->locations->isOpen());
    show();
    auto fake = card().fakePicture();
    steps(1);
    EXPECT_FALSE(card().isVisible());
    EXPECT_TRUE(cardIsCurrent());
    // Frame 311 in all, past the exit, where the picture would be flying if the map were closed.
    // The steps after it reach 341, past the usual end, so hiding at once does not shorten the
    // card's time as the current popup.
    steps(kToExit + 10);
    ASSERT_NE(fake, nullptr);
    EXPECT_FALSE(fake->isVisible);
    steps(kFlight);
    EXPECT_FALSE(cardIsCurrent());
}

TEST_F(NewLocationTest, HiddenEarlyItLeavesNoLaterEffect) {
    show();
    steps(60);
    auto fake = card().fakePicture();
    kivo->frontend->hidePopup();
    EXPECT_EQ(card().fakePicture(), nullptr);
    EXPECT_EQ(fake->parent(), nullptr);
    kivo->frontend->showPopup("deletePhoto");
    // The hidden card's exit would fall 240 frames from here and its end 270. Stepping 340 shows
    // that neither closes the new popup nor brings the picture up.
    steps(kToExit + kFlight + 10);
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "deletePhoto");
    EXPECT_FALSE(fake->isVisible);
    kivo->frontend->hidePopup();
}

TEST_F(NewLocationTest, ASecondShowingGetsItsOwnFullTime) {
    show("bar");
    steps(120);
    show("tunnel");
    EXPECT_EQ(card().getCaption()->getText(), "Tunnel");
    // The first showing's exit would have come here.
    steps(kToExit - 120 + kFlight + 10);
    EXPECT_TRUE(cardIsCurrent());
    EXPECT_TRUE(card().isVisible());
    steps(120);
    EXPECT_FALSE(cardIsCurrent());
}

TEST_F(NewLocationTest, AMissingImagePrintsOneLineAndTheCardGoesOn) {
    testing_support::PrintCapture printed;
    show("testHall");
    // A location that has its picture goes first, so the null pictures below come from the missing
    // files and not from a card that loads nothing.
    ASSERT_NE(card().picture(), nullptr);
    printed.clear();
    kivo->frontend->hidePopup();
    show("nowhere");
    EXPECT_EQ(card().picture(), nullptr);
    EXPECT_EQ(card().fakePicture(), nullptr);
    EXPECT_EQ(card().nameImage(), nullptr);
    int lines = 0;
    for (const auto& line : printed.lines())
        if (line.find("newLocationPopup/nowhere.png") != std::string::npos) ++lines;
    // The picture and its flying copy are both missing, yet the file is reported once.
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(printed.contains("newLocationPopup/text_nowhere.png"));
    EXPECT_TRUE(card().isVisible());
    steps(kToExit + kFlight + 5);
    EXPECT_FALSE(cardIsCurrent());
}

}  // namespace

namespace {

class NewLocationRender : public NewLocationTest {
  protected:
    testing_support::GlContext gl{569, 320};
};

// The card once it has come in: title and star, panel, picture and name.
TEST_F(NewLocationRender, LooksAsItsReference) {
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    kivo->frontend->close();
    show("bar");
    card().getElements().front()->hide();
    // Late enough for the card to have come in and well before its exit at frame 300.
    steps(120);
    auto image = engine::display::Display::current().captureObjectTexture(*card().getVisual());
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "frontend-newLocation", 8));
    kivo->frontend->hidePopup();
}

}  // namespace
