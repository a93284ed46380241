// The code keypad: six digits by touch or by the digit keys, a wrong code cleared after 500 ms.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Types codes into the keypad by tapping digit props or by sending button events, then reads the
// result from the output labels, the 2faEntered flag and the stage name. The right code is judged
// as soon as its sixth digit arrives, without next. A wrong one leaves the stage in a short
// pending state in which further digits are ignored, and the wrong-code suite waits through that
// state before typing again.
const char* const kComputer = "city1-apartment-inside-mainRoom-computer";
const char* const kPin = "city1-apartment-inside-mainRoom-computer-fenwoldMail-2fa-enterPin";
const char* const kLogin = "city1-apartment-inside-mainRoom-computer-fenwoldMail-login";

class EnterPin : public ApartmentRoom {
  protected:
    // Finds the keypad prop by its value property, walking the instances from 1 until prop returns
    // null, so the tests don't depend on the order of the keys. A missing digit is recorded as a
    // failure, and 1 is returned so that the caller still has an instance to tap.
    static std::size_t digitOf(char d) {
        for (std::size_t n = 1; prop("digit", n); ++n)
            if (prop("digit", n)->getProperty("value") == Json(std::string(1, d))) return n;
        ADD_FAILURE() << d;
        return 1;
    }
    static void type(const std::string& code) {
        for (char d : code) tap("digit", digitOf(d));
    }
    // Sends the press and the release straight to the theatre as button events, bypassing the
    // digit props that type taps.
    static void key(const std::string& button) {
        for (const char* state : {"justPressed", "justReleased"})
            kivo->theatre->button(
                Json{{"button", button}, {"state", state}, {"raw", button}, {"playerNumber", 1}});
    }
    // Joins the output labels from left to right. Empty labels add nothing, so after two digits
    // the result is "80" with no padding; a prop that isn't a Label adds "?" and makes the
    // comparison fail.
    static std::string shownCode() {
        std::string out;
        for (std::size_t n = 1; prop("output", n); ++n) {
            auto* label = dynamic_cast<Label*>(prop("output", n));
            out += label ? label->getText() : "?";
        }
        return out;
    }
    static bool entered() { return flag(kComputer, "2faEntered") == Json(true); }
};

TEST_F(EnterPin, TheSpeakersCodeOpensTheMailLogin) {
    enter(kPin);
    type("80473");
    EXPECT_EQ(shownCode(), "80473");
    EXPECT_EQ(flag(kPin, "currentSequence"), Json({"8", "0", "4", "7", "3"}));
    type("6");
    EXPECT_TRUE(entered());
    EXPECT_EQ(stageName(), kLogin);
}

// The dyslexic font moves the digits up, never sideways: each keeps its place in the row.
TEST_F(EnterPin, TheDyslexicFontMovesTheDigitsVerticallyOnly) {
    enter(kPin);
    std::vector<double> xs, ys;
    for (std::size_t n = 1; prop("output", n); ++n) {
        xs.push_back(prop("output", n)->getVisual()->x);
        ys.push_back(prop("output", n)->getVisual()->y);
    }
    // Stops here on a wrong count, because the loop below takes its bounds from this vector and
    // would pass without checking anything if it were empty.
    ASSERT_EQ(xs.size(), 6u);
    const Json before = Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled");
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", true, true);
    enter(kPin);
    // The old value goes back before the first check, so a failure can't leave the font switched
    // on for later tests. The positions read below still belong to the stage entered while it was
    // on.
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", before, true);
    for (std::size_t n = 1; n <= xs.size(); ++n) {
        EXPECT_DOUBLE_EQ(prop("output", n)->getVisual()->x, xs[n - 1]) << n;
        EXPECT_NE(prop("output", n)->getVisual()->y, ys[n - 1]) << n;
    }
    type("80");
    EXPECT_EQ(shownCode(), "80");
}

TEST_F(EnterPin, TheDigitKeysTypeTheCodeAndTheDebugKeyIsAOne) {
    enter(kPin);
    for (const char* b : {"8", "0", "4", "toggleDebug"}) key(b);
    EXPECT_EQ(shownCode(), "8041");
}

TEST_F(EnterPin, TheDigitKeysAloneTypeTheWholeCode) {
    enter(kPin);
    for (char d : std::string("804736")) key(std::string(1, d));
    EXPECT_TRUE(entered());
}

// pressNext is false for six digits, since the sixth one starts the check by itself; a shorter
// code is judged only when next is tapped.
struct WrongCase {
    std::string name;
    std::string typed;
    bool pressNext;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const WrongCase& c) {
    return out << c.name;
}

class EnterPinWrong : public EnterPin, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(EnterPinWrong, AWrongCodeBlocksTheKeysAndClearsAfterHalfASecond) {
    enter(kPin);
    type(GetParam().typed);
    if (GetParam().pressNext) tap("next");
    EXPECT_FALSE(entered());
    EXPECT_EQ(stageName(), kPin);
    type("8");  // blocked while the check is pending
    // For NextOnNothing the typed code is empty, so this shows that the 8 tapped just before was
    // dropped and not appended.
    EXPECT_EQ(shownCode(), GetParam().typed);
    waitMs(450);
    EXPECT_EQ(shownCode(), GetParam().typed);
    // Makes 550 ms in total, 50 ms past the limit, as the wait before it ended 50 ms short of it.
    waitMs(100);
    EXPECT_EQ(shownCode(), "");
    // The keys must work again once the display is cleared, and no wrong digit may remain in the
    // sequence, or these six would not match.
    type("804736");
    EXPECT_TRUE(entered());
}

INSTANTIATE_TEST_SUITE_P(Codes, EnterPinWrong,
                         ::testing::Values(WrongCase{"SixWrongDigits", "804737", false},
                                           WrongCase{"EarlyNext", "804", true},
                                           WrongCase{"NextOnNothing", "", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
