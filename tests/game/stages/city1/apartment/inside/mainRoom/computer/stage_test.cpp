// The computer close-up: the dot pattern judged once a gesture ends, the tick box, the mail
// icon's way through the mail screens and the screen saver.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Feeds pointer events to the computer close-up and checks how the dot pattern, the tick box, the
// mail icon and the screen saver change the stage's flags and props. A gesture is a press, a move
// to the centre of each listed dot and a release, after which the pattern is judged. The icon
// tests skip the gesture and set the login flags directly before entering. Flags outlive a visit,
// so several tests enter the stage twice to see what is kept.
const char* const kComputer = "city1-apartment-inside-mainRoom-computer";
// Dot instance numbers in the order in which they must be crossed.
const std::vector<int> kPattern = {1, 2, 6, 7, 3, 4, 8, 12, 11};

class Computer : public ApartmentRoom {
  protected:
    static bool on(const char* name) { return flag(kComputer, name) == Json(true); }
    // Call this before enter when the stage has to be built with the flag already in place.
    static void set(const char* name) { kivo->flags->set(stageFlag(kComputer, name), true); }
    static void pointer(double x, double y, const char* phase) {
        kivo->theatre->input(Json{{"x", x}, {"y", y}, {"phase", phase}});
    }
    static engine::display::Point centreOf(Prop* p) { return p->getVisual()->localToContent(0, 0); }
    // One gesture through the dots' centres, pressed at start (content point).
    static void drawFrom(engine::display::Point start, const std::vector<int>& dots) {
        // The pointer jumps from centre to centre with no points between, so dots lying on the way
        // aren't sampled. With an empty list last stays at start, and the release falls where the
        // press did.
        pointer(start.x, start.y, "justPressed");
        engine::display::Point last = start;
        for (int n : dots) {
            last = centreOf(prop("dot", static_cast<std::size_t>(n)));
            pointer(last.x, last.y, "pressed");
        }
        pointer(last.x, last.y, "justReleased");
    }
    static engine::display::Point keypadCorner() {
        const auto box = prop("keypad")->getVisual()->contentBounds();
        // Two units inside the keypad's bounds: a point on the keypad but on no dot, which the
        // NoDot case depends on to be silent.
        return {box.xMin + 2, box.yMin + 2};
    }
    static bool loginShown() { return shown("loginScreen"); }
};

TEST_F(Computer, ADragBegunOnTheKeypadThroughThePatternLogsIn) {
    enter(kComputer);
    ASSERT_TRUE(loginShown());
    drawFrom(keypadCorner(), kPattern);
    EXPECT_TRUE(on("loggedIn"));
    EXPECT_FALSE(loginShown());
    EXPECT_FALSE(shown("tick"));
    EXPECT_FALSE(shown("dot"));
    EXPECT_FALSE(shown("overlay"));
    EXPECT_TRUE(kivo->audio->isPlaying("apartment-inside-mainRoom-computerLoginGranted"));
}

TEST_F(Computer, ADragBegunOnADotCountsOnlyThatDot) {
    enter(kComputer);
    // The path is the same as in the test before; only the press differs, landing on dot 1 instead
    // of the bare keypad.
    drawFrom(centreOf(prop("dot", 1)), kPattern);
    EXPECT_FALSE(on("loggedIn"));
    EXPECT_TRUE(loginShown());
    EXPECT_TRUE(kivo->audio->isPlaying("apartment-inside-mainRoom-computerLoginDenied"));
}

// denied tells whether the refusal sound is expected. Both outcomes leave the player logged out,
// so the sound is what separates a wrong pattern from an empty gesture.
struct GestureCase {
    std::string name;
    std::vector<int> dots;
    bool denied;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const GestureCase& c) {
    return out << c.name;
}

class ComputerWrongGesture : public Computer, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ComputerWrongGesture, AWrongPatternIsDeniedAndAnEmptyOneIsSilent) {
    enter(kComputer);
    drawFrom(keypadCorner(), GetParam().dots);
    EXPECT_FALSE(on("loggedIn"));
    EXPECT_EQ(kivo->audio->isPlaying("apartment-inside-mainRoom-computerLoginDenied"), GetParam().denied);
    // The twelve dots must be dark again after the release, at the 0.01 that stands for unlit
    // here.
    for (std::size_t n = 1; n <= 12; ++n) EXPECT_EQ(alpha("dot", n), 0.01) << n;
    // The wrong attempt leaves nothing behind: the right pattern still works at once.
    drawFrom(keypadCorner(), kPattern);
    EXPECT_TRUE(on("loggedIn"));
}

// TooShort lacks the final 11. OneTooMany contains the whole pattern and then adds 10, so it would
// log in if the pattern were accepted as soon as it matched instead of at the release.
INSTANTIATE_TEST_SUITE_P(Patterns, ComputerWrongGesture,
                         ::testing::Values(GestureCase{"NoDot", {}, false},
                                           GestureCase{"TooShort", {1, 2, 6, 7, 3, 4, 8, 12}, true},
                                           GestureCase{"WrongOrder", {2, 1, 6, 7, 3, 4, 8, 12, 11}, true},
                                           GestureCase{
                                               "OneTooMany", {1, 2, 6, 7, 3, 4, 8, 12, 11, 10}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Computer, ADotCrossedTwiceInAGestureCountsOnce) {
    enter(kComputer);
    // The second 1 and 2 are ignored, which leaves 1, 2, 6, 7, 3, 4, 8, 12, 11, the right pattern.
    drawFrom(keypadCorner(), {1, 2, 1, 2, 6, 7, 3, 4, 8, 12, 11});
    EXPECT_TRUE(on("loggedIn"));
}

TEST_F(Computer, TheTickedBoxKeepsTheLoginForLaterVisitsAndAnUntickedOneAsksAgain) {
    enter(kComputer);
    tap("tick");
    EXPECT_TRUE(on("rememberMeTicked"));
    EXPECT_EQ(alpha("tick"), 1);
    tap("tick");
    EXPECT_FALSE(on("rememberMeTicked"));
    EXPECT_EQ(alpha("tick"), 0.01);
    drawFrom(keypadCorner(), kPattern);
    // The box was ticked and unticked again, so the login just granted doesn't last beyond that
    // visit.
    enter(kComputer);
    EXPECT_TRUE(loginShown());
    // Ticked before the gesture this time, so the login screen must stay away on the next visit.
    tap("tick");
    drawFrom(keypadCorner(), kPattern);
    enter(kComputer);
    EXPECT_FALSE(loginShown());
}

// flags are the computer stage's flags set before entry, and target is the stage expected after
// the icon is tapped.
struct IconCase {
    std::string name;
    std::vector<const char*> flags;
    std::string target;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const IconCase& c) {
    return out << c.name;
}

class ComputerMailIcon : public Computer, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ComputerMailIcon, TheIconLeadsByTheLoginSteps) {
    for (const char* f : GetParam().flags) set(f);
    enter(kComputer);
    tap("fenwoldMailIcon");
    EXPECT_EQ(stageName(), GetParam().target);
}

// From LoggedIn on, each case adds one flag to the one before and moves one screen further.
// rememberMeTicked is set throughout because a login without it is asked for again on entry.
// BeforeLogin shows that the tick alone doesn't open the mail: the tap leaves the stage as it is.
INSTANTIATE_TEST_SUITE_P(Steps, ComputerMailIcon,
                         ::testing::Values(IconCase{"BeforeLogin", {"rememberMeTicked"}, kComputer},
                                           IconCase{"LoggedIn",
                                                    {"loggedIn", "rememberMeTicked"},
                                                    std::string(kComputer) + "-fenwoldMail-2fa-chooseDevice"},
                                           IconCase{"CodeTyped",
                                                    {"loggedIn", "rememberMeTicked", "2faEntered"},
                                                    std::string(kComputer) + "-fenwoldMail-login"},
                                           IconCase{"MailOpen",
                                                    {"loggedIn", "rememberMeTicked", "2faEntered",
                                                     "emailLoggedIn"},
                                                    std::string(kComputer) + "-fenwoldMail-email"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Computer, TheScreenSaverRunsByItsFlagAndATouchStopsIt) {
    set("screensaverActive");
    enter(kComputer);
    ASSERT_TRUE(shown("screensaverAnim"));
    tap("screensaverAnim");
    EXPECT_FALSE(shown("screensaverAnim"));
    EXPECT_FALSE(on("screensaverActive"));
    // The check above would also pass for an unset flag; this one requires a stored false.
    EXPECT_EQ(flag(kComputer, "screensaverActive"), Json(false));
    enter(kComputer);
    EXPECT_FALSE(shown("screensaverAnim"));
}

}  // namespace
