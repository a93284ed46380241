// The door keypad: the last four keys open the door; the missing key is covered until put back.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Types key sequences on the door's keypad and checks the doorUnlocked flag and the stage that
// follows. The buttonReplaced flag decides whether the 5 can be typed, so tests about the code set
// it before entering. KeypadCode runs whole sequences with the key in place, and the Keypad tests
// cover the missing key, the lamp and the door's own stage.
const std::string kKeypad = "city1-apartment-street-door-keypad";

class Keypad : public StreetRoom {
  protected:
    // Finds the key by its value field and taps it at its centre. The assertion's early return
    // leaves just this helper, so a missing key is reported but the calling test goes on with its
    // next key.
    static void press(const std::string& value) {
        Prop* key = propWith("button", "value", Json(value));
        ASSERT_NE(key, nullptr) << value;
        tap(*key);
    }
    static bool unlocked() {
        return kivo->flags->get(flagOf("city1-apartment-street-door", "doorUnlocked")) == Json(true);
    }
};

// The field keys holds the presses in order, and opens tells whether the last four of them are 2,
// 5, 8, 0.
struct CodeCase {
    std::string name;
    std::vector<std::string> keys;
    bool opens;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeypadCode : public Keypad, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(KeypadCode, TheLastFourKeysPressedAreWhatCounts) {
    // Without this flag the 5 would still be missing and no sequence could complete the code.
    kivo->flags->set(flagOf(kKeypad, "buttonReplaced"), true);
    enter(kKeypad);
    for (const auto& key : GetParam().keys) press(key);
    stepFrames(1);
    EXPECT_EQ(unlocked(), GetParam().opens);
    EXPECT_EQ(currentName(), GetParam().opens ? "city1-apartment-street-door" : kKeypad);
}

// After 7, 2, 5, 8, 0 the last four are 2, 5, 8, 0 and the door opens. After 2, 5, 1, 8, 0 they
// are 5, 1, 8, 0, so the stray key spoils the code.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeypadCode,
    ::testing::Values(CodeCase{"TheCode", {"2", "5", "8", "0"}, true},
                      CodeCase{"FiveKeysLastFourRight", {"7", "2", "5", "8", "0"}, true},
                      CodeCase{"CodeAfterAFalseStart", {"2", "5", "2", "5", "8", "0"}, true},
                      CodeCase{"ThreeOfFour", {"2", "5", "8"}, false},
                      CodeCase{"WrongOrder", {"2", "8", "5", "0"}, false},
                      CodeCase{"CodeBrokenByAStrayKey", {"2", "5", "1", "8", "0"}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Keypad, TheMissingKeysPlaceTakesNoPressUntilTheKeyIsPutBack) {
    enter(kKeypad);
    Prop* missing = prop("missingButton");
    ASSERT_NE(missing, nullptr);
    EXPECT_DOUBLE_EQ(alpha(missing), 0.01);
    // The tap on the 5 lands on the missing key's place, so what gets entered is 2, 8, 0.
    for (const char* key : {"2", "5", "8", "0"}) press(key);
    EXPECT_FALSE(unlocked()) << "the 5 was never entered";

    kivo->inventory->pickupItem("keypadButton", true);
    EXPECT_TRUE(use("keypadButton", *missing));
    EXPECT_FALSE(held("keypadButton"));
    EXPECT_DOUBLE_EQ(alpha(missing), 1);
    // As scenery the put-back key leaves presses to the 5: the code typed next is accepted.
    EXPECT_TRUE(missing->isScenery());
    EXPECT_EQ(kivo->flags->get(flagOf(kKeypad, "buttonReplaced")), Json(true));
    // Leftover presses do no harm: 2, 8, 0 followed by 2, 5, 8, 0 still ends in the code.
    for (const char* key : {"2", "5", "8", "0"}) press(key);
    stepFrames(1);
    EXPECT_TRUE(unlocked());
}

TEST_F(Keypad, AKeyLightsTheLampOnlyWhileHeldAndTheDoorShowsThePutBackKey) {
    kivo->flags->set(flagOf(kKeypad, "buttonReplaced"), true);
    enter(kKeypad);
    Prop* key = propWith("button", "value", Json("1"));
    touch(*key, "justPressed");
    // It is the separate lamp prop that brightens; the key's own alpha stays at 0.01 while held.
    EXPECT_DOUBLE_EQ(alpha(prop("light")), 1);
    EXPECT_DOUBLE_EQ(alpha(key), 0.01);
    touch(*key, "justReleased");
    EXPECT_DOUBLE_EQ(alpha(prop("light")), 0.01);

    // Moves on to the door without a code entered: the put-back key shows there, but a tap on the
    // door leads nowhere.
    enter("city1-apartment-street-door");
    EXPECT_TRUE(shown("button"));
    EXPECT_FALSE(shown("doorOpen"));
    tap("door");
    stepFrames(1);
    EXPECT_EQ(currentName(), "city1-apartment-street-door") << "locked against strangers";
}

}  // namespace
