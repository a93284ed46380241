// The button panel: a fixed-length code with its invalid marker, and the red button that times
// the cellar's sliding wall by the system clock.

#include <gtest/gtest.h>

#include <string>

#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/game/stages/city1/bar/inside/hatch_room.h"

namespace {

// Types codes on the button panel and checks the screen text, the stored code and the hatch flag,
// with the epoch clock fixed so that the red button's time is known. Keys are found by their value
// and tapped within one frame. The code that opens the hatch is 4271, and four other keys bring up
// the marker.
const char* const kPanel = "city1-bar-inside-button";
const char* const kWall = "city1-bar-inside-bar-button";
constexpr std::int64_t kNow = 1800000000;

class ButtonPanel : public bar_hatches::HatchRoom {
  protected:
    void SetUp() override {
        HatchRoom::SetUp();
        pockle::setEpochSecondsForTesting([] { return kNow; });
    }
    void TearDown() override {
        // Null takes the fixed clock out again; left in, it would reach tests that run later in
        // the same process.
        pockle::setEpochSecondsForTesting(nullptr);
        HatchRoom::TearDown();
    }
    // Looks through the buttons for one with this value. A miss records a failure without stopping
    // the test, and the plain button is returned because a reference must refer to something.
    static Prop& key(const std::string& value) {
        for (Prop* p : here().getProps("button"))
            if (p->getProperty("value") == Json(value)) return *p;
        ADD_FAILURE() << "no key " << value;
        return prop("button");
    }
    // Each character is one key, so the red button, whose value is a whole word, has to be tapped
    // through key instead.
    static void type(const std::string& keys) {
        for (char c : keys) quickTap(key(std::string(1, c)));
        testing_support::stepFrames(1);
    }
    static Json code() { return flag(kPanel, "currentCode"); }
};

TEST_F(ButtonPanel, FewerKeysThanTheCodeNeverCompareAndTheFourthAlwaysDoes) {
    enter(kPanel);
    type("427");
    EXPECT_EQ(text("screen"), "427");
    EXPECT_EQ(code(), Json::array({"4", "2", "7"}));
    // 4272 differs from the right code only in its last key, so the comparison covers the fourth
    // key too.
    type("2");
    EXPECT_EQ(text("screen"), "INVALID");
    EXPECT_NE(flag(kPanel, "hatchUnlocked"), Json(true));
}

TEST_F(ButtonPanel, AWrongCodeShowsOnlyTheMarkerForThreeQuartersOfASecondAndIgnoresKeysMeanwhile) {
    enter(kPanel);
    type("1234");
    ASSERT_EQ(text("screen"), "INVALID");
    EXPECT_EQ(code(), Json::array({"1", "2", "3", "4"})) << "kept until the marker goes";
    // The marker lasts 45 frames. This wait brings it to 25, typing 55 adds one, and the second
    // wait ends it at 50.
    waitMs(400);
    type("55");
    EXPECT_EQ(text("screen"), "INVALID");
    EXPECT_EQ(code(), Json::array({"1", "2", "3", "4"}));
    // The red button still takes its time.
    quickTap(key("red"));
    EXPECT_EQ(flag(kWall, "buttonPressedTime"), Json(kNow));
    waitMs(400);
    EXPECT_EQ(text("screen"), "");
    EXPECT_EQ(code(), Json::array());
    type("4271");
    EXPECT_EQ(flag(kPanel, "hatchUnlocked"), Json(true));
}

TEST_F(ButtonPanel, LeavingDuringTheMarkerKeepsTheWrongCodeAndTheNextKeyShowsTheMarkerAgain) {
    enter(kPanel);
    type("9999");
    enter("city1-bridge-room");
    enter(kPanel);
    // The marker went with the visit but the four stored keys did not, so the code is full before
    // another key is pressed.
    EXPECT_EQ(text("screen"), "9999");
    type("4");
    EXPECT_EQ(text("screen"), "INVALID");
    waitMs(800);
    EXPECT_EQ(code(), Json::array());
    type("4271");
    EXPECT_EQ(flag(kPanel, "hatchUnlocked"), Json(true));
}

TEST_F(ButtonPanel, TheRedButtonStoresTheClockWhetherTheHatchIsOpenOrNotAndEntersNothing) {
    setFlag(kPanel, "hatchUnlocked", true);
    enter(kPanel);
    ASSERT_TRUE(play("tap prop button[value=\"red\"]\n"));
    EXPECT_EQ(flag(kWall, "buttonPressedTime"), Json(kNow));
    EXPECT_EQ(flag(kPanel, "buttonPressedTime"), Json()) << "the wall's id, not the panel's";
    EXPECT_EQ(text("screen"), "");
    type("12");
    EXPECT_EQ(text("screen"), "") << "an open hatch takes no more keys";
}

TEST_F(ButtonPanel, AKeyIsLitOnlyWhilePressed) {
    enter(kPanel);
    Prop& five = key("5");
    EXPECT_EQ(five.getVisual()->alpha, 0.01);
    // Press and release are sent apart here, since quickTap would leave no moment between them to
    // see the key lit.
    touch(five, "justPressed");
    EXPECT_EQ(five.getVisual()->alpha, 1);
    touch(five, "justReleased");
    EXPECT_EQ(five.getVisual()->alpha, 0.01);
}

TEST_F(ButtonPanel, TheDyslexicFontShrinksAndRaisesTheScreen) {
    enter(kPanel);
    const double size = dynamic_cast<Label&>(prop("screen")).getSize();
    const double y = prop("screen").getY();
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", true, true);
    enter(kPanel);
    // Switched off before the checks, so that a failed cast, which throws, can't leave the font on
    // for later tests. The screen already built keeps its changed size.
    Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", false, true);
    EXPECT_DOUBLE_EQ(dynamic_cast<Label&>(prop("screen")).getSize(), size * 0.85);
    EXPECT_DOUBLE_EQ(prop("screen").getY(), y - 4);
}

}  // namespace
