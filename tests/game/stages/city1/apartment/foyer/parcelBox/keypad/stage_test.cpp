// The parcel box keypad: four keys checked at once; the foyer's display follows the stored keys.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Types codes on the parcel box keypad and compares three things: the display, the stored keys and
// the unlocked flag. The fourth key triggers the check at once, but the display changes about half
// a second later and the stage about a second after the last key. The stored keys also feed the
// foyer's display, so several tests leave the keypad midway and look there.
const char* const kKeypad = "city1-apartment-foyer-parcelBox-keypad";

class ParcelKeypad : public ApartmentRoom {
  protected:
    // The key whose value is that digit, by its position among the keys.
    static std::size_t key(char digit) {
        // Keys are found by their value property, a one-character string, so the tests do not
        // depend on the order of the buttons. The result counts from 1, as tap and press expect.
        const auto keys = current().getProps("button");
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i]->getProperty("value") == Json(std::string(1, digit))) return i + 1;
        // The failure is recorded without stopping the test, and position 1 is returned only so
        // that the caller has something to tap.
        ADD_FAILURE() << "no key " << digit;
        return 1;
    }
    static void type(const std::string& digits) {
        for (char digit : digits) tap("button", key(digit));
    }
    static Json code() { return flag(kKeypad, "currentCode"); }
    // The word is stored letter by letter, in the same form as typed digits.
    static Json open() { return Json::array({"O", "P", "E", "N"}); }
};

TEST_F(ParcelKeypad, AWrongCodeShowsBlanksAfterHalfASecondAndKeysMeanwhileAreIgnored) {
    enter(kKeypad);
    EXPECT_EQ(text("output"), "____");
    type("1234");
    EXPECT_EQ(text("output"), "1234");
    // The stored keys are already cleared while the display still shows the wrong code.
    EXPECT_EQ(code(), Json::array());
    // This key falls within the wait and must leave no trace in the display or in the stored keys.
    type("7");
    waitMs(450);
    EXPECT_EQ(text("output"), "1234");
    waitMs(100);
    EXPECT_EQ(text("output"), "____");
    EXPECT_EQ(code(), Json::array());
    EXPECT_NE(flag(kKeypad, "parcelboxUnlocked"), Json(true));
    // After the check the keypad takes keys again.
    type("7");
    EXPECT_EQ(text("output"), "7___");
}

TEST_F(ParcelKeypad, AKeyLightsWhilePressedAndRestsUnseen) {
    enter(kKeypad);
    const std::size_t n = key('5');
    press("button", n);
    EXPECT_EQ(alpha("button", n), 1);
    release("button", n);
    EXPECT_EQ(alpha("button", n), 0.01);
}

TEST_F(ParcelKeypad, KeysLeftAfterTwoPressesShowInTheFoyerAndAreStillThereOnReturn) {
    enter(kKeypad);
    type("73");
    EXPECT_EQ(code(), Json::array({"7", "3"}));
    enter("city1-apartment-foyer");
    EXPECT_EQ(text("output"), "73__");
    enter(kKeypad);
    EXPECT_EQ(text("output"), "73__");
    // The keys 7 and 3 kept from before the visit to the foyer join 9 and 1 to make the right
    // code, 7391.
    type("91");
    waitMs(1100);
    EXPECT_EQ(stageName(), "city1-apartment-foyer-parcelBox-open");
}

TEST_F(ParcelKeypad, TheRightCodeOpensTheBoxTakesTheCharcoalThenShowsOpenAndGoesIn) {
    kivo->inventory->pickupItem("charcoal", true);
    enter(kKeypad);
    type("7391");
    EXPECT_EQ(flag(kKeypad, "parcelboxUnlocked"), Json(true));
    EXPECT_FALSE(held("charcoal"));
    EXPECT_EQ(text("output"), "7391");
    // OPEN is showing by 550 ms with the keypad still current; another 500 ms brings the change of
    // stage.
    waitMs(550);
    EXPECT_EQ(text("output"), "OPEN");
    EXPECT_EQ(code(), open());
    EXPECT_EQ(stageName(), kKeypad);
    waitMs(500);
    EXPECT_EQ(stageName(), "city1-apartment-foyer-parcelBox-open");
}

// Leaving within the half second used to leave the box open with nothing stored.
TEST_F(ParcelKeypad, LeavingJustAfterTheRightCodeKeepsOpenStoredAndTheCharcoalTaken) {
    kivo->inventory->pickupItem("charcoal", true);
    enter(kKeypad);
    type("7391");
    // Leaving at once means that OPEN must have been stored with the last key, not when the
    // display changes.
    enter("city1-apartment-foyer");
    EXPECT_EQ(code(), open());
    EXPECT_FALSE(held("charcoal"));
    EXPECT_EQ(text("output"), "OPEN");
    // This outlasts the one-second delay, so a stage change still pending from the keypad would
    // show here.
    waitMs(1200);
    EXPECT_EQ(stageName(), "city1-apartment-foyer");
    tap("parcelbox");
    EXPECT_EQ(stageName(), "city1-apartment-foyer-parcelBox-open");
}

TEST_F(ParcelKeypad, AnOpenedBoxIgnoresFurtherKeys) {
    // An opened box has both the unlocked flag and the stored word, so both are set by hand.
    kivo->flags->set(stageFlag(kKeypad, "parcelboxUnlocked"), true);
    kivo->flags->set(stageFlag(kKeypad, "currentCode"), open());
    enter(kKeypad);
    EXPECT_EQ(text("output"), "OPEN");
    type("12");
    EXPECT_EQ(text("output"), "OPEN");
    EXPECT_EQ(code(), open());
}

TEST_F(ParcelKeypad, TheDyslexicFontShrinksTheDisplay) {
    // The setting is made before entering so that the label is built with it; the expected size is
    // 24 * 0.65 = 15.6. It is set back at the end because it would outlast this test.
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", true, true);
    enter(kKeypad);
    EXPECT_DOUBLE_EQ(dynamic_cast<Label*>(prop("output"))->getSize(), 24 * 0.65);
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", false, true);
}

}  // namespace
