// The mail login's "next" and the mailbox's tabs.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Follows the mail login's next into the mailbox and then works the mailbox's buttons, which are
// found by their command property, not by number. What is on display is read back as one string
// built from the visible screens, so a single comparison covers both the chosen tab and the
// absence of the others.
const char* const kComputer = "city1-apartment-inside-mainRoom-computer";
const char* const kLogin = "city1-apartment-inside-mainRoom-computer-fenwoldMail-login";
const char* const kMailbox = "city1-apartment-inside-mainRoom-computer-fenwoldMail-email";

class Mailbox : public ApartmentRoom {
  protected:
    // Searches the instances until prop returns null. An unknown command is recorded as a failure
    // and the default button is returned, because the callers dereference the result.
    static Prop* button(const std::string& command) {
        for (std::size_t n = 1; prop("button", n); ++n)
            if (prop("button", n)->getProperty("command") == Json(command)) return prop("button", n);
        ADD_FAILURE() << command;
        return prop("button");
    }
    static void tapButton(const std::string& command) {
        touch(*button(command), "justPressed");
        touch(*button(command), "justReleased");
    }
    // Adds a space after each visible screen's content: "inbox " means that inbox alone is
    // showing, while two open screens would give a longer string.
    static std::string shownScreens() {
        std::string out;
        for (Prop* screen : current().getProps("screen"))
            if (screen->isVisible()) out += screen->getProperty("content").get<std::string>() + " ";
        return out;
    }
};

TEST_F(Mailbox, TheMailLoginsNextOpensTheMailbox) {
    enter(kLogin);
    tap("next");
    EXPECT_EQ(flag(kComputer, "emailLoggedIn"), Json(true));
    EXPECT_EQ(stageName(), kMailbox);
}

TEST_F(Mailbox, NoScreenShowsUntilATabIsChosenThenOnlyItsOwn) {
    enter(kMailbox);
    EXPECT_EQ(shownScreens(), "");
    tapButton("inbox");
    EXPECT_EQ(shownScreens(), "inbox ");
    EXPECT_EQ(alpha(button("inbox")), 1);
    tapButton("sent");
    EXPECT_EQ(shownScreens(), "sent ");
    EXPECT_EQ(alpha(button("inbox")), 0.01);
    EXPECT_EQ(alpha(button("sent")), 1);
    enter(kMailbox);
    // The open tab isn't remembered: a new visit starts with no screen again.
    EXPECT_EQ(shownScreens(), "");
}

TEST_F(Mailbox, CloseReturnsToTheComputer) {
    enter(kMailbox);
    tapButton("close");
    EXPECT_EQ(stageName(), kComputer);
}

}  // namespace
