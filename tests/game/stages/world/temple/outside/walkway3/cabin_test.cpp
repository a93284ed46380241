// The cabin's slider panel (a record of axis and end), its light box (checked a moment after each
// light comes back) and the light gadget's sequence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Drives three puzzles of one cabin area through the room fixture: enter a stage, press a prop,
// let frames or milliseconds pass, then read flags, visibility, alpha or position. The slider and
// light tests press in a chosen order and look for the unlock flag just before and after the
// moment it is due. Progress lives in flags stored under a stage name, so a second enter shows
// what a rebuilt stage keeps and what it forgets. Waits are part of the checks, so changing one
// can move a sample into another phase.
const char* const kInside = "world-temple-outside-walkway3-cabin-insideCabin";
const char* const kPanel = "world-temple-outside-walkway3-cabin-insideCabin-puzzle";
// Flags are looked up by stage name, and this name is not the same string as kPanel: panelUnlocked
// is read here, the slider states there.
const char* const kUnlocked = "world-temple-outside-walkway3-cabin-cabinInside-puzzle";
const char* const kLights = "world-temple-outside-walkway3-cabin-lights";
const char* const kGadget = "world-temple-outside-walkway3-gadget";

class TempleCabinPanel : public RoomFixture {
  protected:
    static Json state(int position) { return flag("slider-" + std::to_string(position) + "-state", kPanel); }
    // One press on the slider of that position and the whole move after it.
    static void move(int position) {
        RoomTest::tap("slider", position);
        // Outlasts the slide, because a press made while the slider is still moving is ignored and
        // would drop out of the order under test.
        waitMs(250);
    }
    // Measured from the content centre, so the expected numbers do not depend on the screen size.
    static double offset(int n, char axis) {
        const auto& screen = engine::display::Display::current();
        Prop* p = RoomTest::prop("slider", n);
        return axis == 'x' ? p->getX() - screen.contentCenterX() : p->getY() - screen.contentCenterY();
    }
    static bool unlocked() { return isOn("panelUnlocked", kUnlocked); }
};

// A move is recorded as its axis and the end reached, and the last four must read x-1, y-1, x-0,
// y-1. Moves 1, 2, 1, 4 give that: slider 1 goes out and back, while 2 and 4 each go out once.
// Moves 1, 2, 1, 2 end in y-0 because slider 2 returns.
struct PanelCase {
    const char* name;
    std::vector<int> moves;  // slider positions, 1 and 3 on x, 2 and 4 on y
    bool opens;
};

// GoogleTest finds this overload through the namespace of PanelCase, so the two must stay
// together; without it a failing case prints as raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class TempleCabinPanelOrder : public TempleCabinPanel, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(TempleCabinPanelOrder, TheRecordNamesTheAxisAndTheEndNotTheSlider) {
    const auto& c = GetParam();
    enter(kPanel);
    for (int position : c.moves) move(position);
    EXPECT_EQ(unlocked(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TempleCabinPanelOrder,
    ::testing::Values(PanelCase{"OneSliderAnAxis", {1, 2, 1, 2}, false},  // the last is y-0
                      PanelCase{"RightEndsRightOrder", {1, 2, 1, 4}, true},
                      PanelCase{"OtherSlidersSameAxes", {3, 4, 3, 2}, true},
                      PanelCase{"MixedSliders", {1, 4, 1, 2}, true},
                      PanelCase{"WrongOrder", {2, 1, 4, 1}, false},
                      PanelCase{"TheRecordSlidesOn", {2, 2, 1, 2, 1, 4}, true},
                      PanelCase{"TooShort", {1, 2, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempleCabinPanel, ASliderMovesToTheEndOfItsRangeAndItsStateIsStored) {
    enter(kPanel);
    EXPECT_EQ(offset(1, 'x'), -60);
    EXPECT_EQ(offset(2, 'y'), -50);
    move(1);
    EXPECT_EQ(state(1), 1);
    EXPECT_EQ(offset(1, 'x'), 60);
    EXPECT_EQ(offset(1, 'y'), -70);  // the other axis stays
    move(2);
    EXPECT_EQ(offset(2, 'y'), 50);
    move(1);
    EXPECT_EQ(state(1), 0);
    EXPECT_EQ(offset(1, 'x'), -60);
}

TEST_F(TempleCabinPanel, APressWhileTheSliderMovesDoesNothing) {
    enter(kPanel);
    RoomTest::tap("slider", 1);
    stepFrames(3);
    // Lands about 50 ms into the slide. Had it counted, the slider would have gone back and its
    // state would be 0.
    RoomTest::tap("slider", 1);
    waitMs(300);
    EXPECT_EQ(state(1), 1);
}

TEST_F(TempleCabinPanel, TheStatesOutlastTheVisitAndTheRecordDoesNot) {
    enter(kPanel);
    move(1);
    move(2);
    move(1);
    enter(kInside);
    // The whole view draws the moved sliders at their pressed places.
    const auto& screen = engine::display::Display::current();
    EXPECT_EQ(RoomTest::prop("slider", 2)->getX() - screen.contentCenterX(), -135);
    EXPECT_EQ(RoomTest::prop("slider", 2)->getY() - screen.contentCenterY(), 25);
    EXPECT_EQ(RoomTest::prop("slider", 1)->getX() - screen.contentCenterX(), -90);
    enter(kPanel);
    EXPECT_EQ(offset(2, 'y'), 50);
    EXPECT_EQ(offset(1, 'x'), -60);
    // Slider 4 reaches y-1, which would complete x-1, y-1, x-0 had those three moves survived the
    // change of stage.
    move(4);
    EXPECT_FALSE(unlocked());
}

TEST_F(TempleCabinPanel, TheOpenPanelShowsTheBrushAndLocksItsSliders) {
    enter(kPanel);
    EXPECT_FALSE(shown("brush"));
    for (int position : {1, 2, 1}) move(position);
    RoomTest::tap("slider", 4);
    // Tapped directly instead of through move(), to look right after the slide: the flag is
    // already set while the brush is still to appear.
    stepFrames(14);
    ASSERT_TRUE(unlocked());
    EXPECT_FALSE(shown("brush"));
    waitMs(500);
    EXPECT_TRUE(shown("brush"));
    EXPECT_EQ(current(), kPanel);
    EXPECT_EQ(RoomTest::prop("slider", 1)->getVerb(), Json("press"));  // until the next build
    RoomTest::tap("slider", 1);
    stepFrames(20);
    EXPECT_TRUE(said("|It's locked in place now.|"));
    // Moves 1, 2, 1 left slider 1 back at 0, so a press that still moved it would store 1.
    EXPECT_EQ(state(1), 0);
    enter(kInside);
    EXPECT_TRUE(shown("brush"));
    enter(kPanel);
    EXPECT_EQ(RoomTest::prop("slider", 1)->getVerb(), Json("lookAt"));
    RoomTest::tap("brush");
    stepFrames(2);
    EXPECT_TRUE(held("brush"));
    enter(kInside);
    EXPECT_FALSE(shown("brush"));
}

class TempleCabinLights : public RoomFixture {
  protected:
    static void light(int index) { RoomTest::tap("light", index); }
    static bool open() { return isOn("boxOpen", kLights); }
};

TEST_F(TempleCabinLights, APressedLightGoesDarkAndComesBackAfterItsRelease) {
    enter(kLights);
    EXPECT_FALSE(shown("boxOpen"));
    EXPECT_FALSE(shown("boxOpenLightsOn"));
    EXPECT_FALSE(shown("knife"));
    RoomTest::press("light", 1);
    waitMs(300);
    EXPECT_NEAR(alpha("light", 1), 0.01, 1e-6);
    RoomTest::release("light", 1);
    waitMs(900);
    EXPECT_NEAR(alpha("light", 1), 0.01, 1e-6);
    waitMs(700);
    EXPECT_EQ(alpha("light", 1), 1);
}

TEST_F(TempleCabinLights, TheBoxIsJudgedWhenAReleasedLightIsBack) {
    enter(kLights);
    for (int index : {2, 4, 1, 3}) light(index);
    // The check comes between 1400 and 1600 ms after a release; the knife follows later still,
    // hence the third wait.
    waitMs(1400);
    EXPECT_FALSE(open());
    waitMs(200);
    ASSERT_TRUE(open());
    EXPECT_FALSE(shown("knife"));
    waitMs(550);
    EXPECT_TRUE(shown("boxOpen"));
    EXPECT_TRUE(shown("knife"));
    EXPECT_EQ(current(), kLights);
}

TEST_F(TempleCabinLights, AReleaseBeforeTheCheckShiftsTheRecord) {
    enter(kLights);
    for (int index : {2, 4, 1, 3}) light(index);
    waitMs(500);
    // Comes before the first check, so that check already finds 4, 1, 3, 2. The later round pushes
    // these out one by one until 2, 4, 1, 3 stands again.
    light(2);
    waitMs(3000);
    EXPECT_FALSE(open());
    // The record still slides: 4, 1, 3 after that 2 is no order, but 2, 4, 1, 3 again is.
    for (int index : {2, 4, 1, 3}) {
        light(index);
        waitMs(1600);
    }
    EXPECT_TRUE(open());
}

TEST_F(TempleCabinLights, TheOpenBoxIsDarkAndTakesNoMorePresses) {
    enter(kLights);
    for (int index : {2, 4, 1}) light(index);
    // Keeps light 3 only slightly behind: when the check for light 2 opens the box, light 3 is
    // about 1400 ms past its release, already fading back, and is put out with the rest.
    waitMs(100);
    light(3);
    waitMs(1600);
    ASSERT_TRUE(open());
    waitMs(300);
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(alpha("light", n), 0.01, 1e-6) << n;
    enter(kInside);
    enter(kLights);
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(alpha("light", n), 0.01, 1e-6) << n;
    EXPECT_TRUE(shown("boxOpen"));
    EXPECT_FALSE(shown("boxOpenLightsOn"));
    ASSERT_TRUE(shown("knife"));
    RoomTest::press("light", 1);
    waitMs(300);
    RoomTest::release("light", 1);
    // Longer than the 1600 ms in which a working light returns to full alpha, so a light that
    // still reacted would show here.
    waitMs(2000);
    EXPECT_NEAR(alpha("light", 1), 0.01, 1e-6);
    RoomTest::tap("knife");
    stepFrames(2);
    EXPECT_TRUE(held("campingKnife"));
    enter(kInside);
    enter(kLights);
    EXPECT_FALSE(shown("knife"));
}

TEST_F(TempleCabinLights, ALightStillOnItsWayBackWhenTheBoxOpensComesBackLit) {
    enter(kLights);
    for (int index : {2, 4, 1, 3}) {
        light(index);
        waitMs(200);
    }
    waitMs(750);  // 1550 ms after the first release: its check opens the box
    ASSERT_TRUE(open());
    // The box opens about 1500 ms after light 2's release. Light 1, released at 400 ms, is then
    // 1100 ms along and fading; light 3, released at 600 ms, is only 900 ms along and still
    // waiting. Only a rebuild darkens light 3.
    waitMs(750);
    EXPECT_NEAR(alpha("light", 1), 0.01, 1e-6);  // fading back: put out with the others
    EXPECT_EQ(alpha("light", 3), 1);             // not yet on its way back: lit again
    enter(kInside);
    enter(kLights);
    EXPECT_NEAR(alpha("light", 3), 0.01, 1e-6);
}

class TempleLightGadget : public RoomFixture {
  protected:
    // The lights shown now, by their place in the definition.
    static std::vector<int> lit() {
        std::vector<int> out;
        const auto lights = stage().getProps("light");
        for (std::size_t n = 0; n < lights.size(); ++n)
            if (lights[n]->isVisible()) out.push_back(static_cast<int>(n + 1));
        return out;
    }
};

TEST_F(TempleLightGadget, IdleAllLightsFlashTogether) {
    enter(kGadget);
    const auto first = lit();
    EXPECT_TRUE(first.empty() || first.size() == 4);
    // Just over one half of the flash, so the two samples fall in opposite phases whichever came
    // first.
    waitMs(520);
    const auto second = lit();
    EXPECT_TRUE(second.empty() || second.size() == 4);
    EXPECT_NE(first.size(), second.size());
}

TEST_F(TempleLightGadget, TheButtonPlaysTheSequenceOnceAndIsNotRestartedByAnotherPress) {
    enter(kGadget);
    RoomTest::press("button");
    stepFrames(1);
    EXPECT_EQ(alpha("button"), 1);
    EXPECT_EQ(alpha("buttonPressLight"), 1);
    RoomTest::release("button");
    stepFrames(1);
    EXPECT_NEAR(alpha("button"), 0.01, 1e-6);
    EXPECT_EQ(lit(), std::vector<int>{2});
    waitMs(700);
    EXPECT_EQ(lit(), std::vector<int>{4});
    // Pressed while light 4 is lit. A restart would go back to light 2, and the next samples could
    // not read 1 and then 3.
    RoomTest::tap("button");  // during the sequence
    waitMs(600);
    EXPECT_EQ(lit(), std::vector<int>{1});
    waitMs(600);
    EXPECT_EQ(lit(), std::vector<int>{3});
    waitMs(600);  // idle again
    const auto idle = lit();
    EXPECT_TRUE(idle.empty() || idle.size() == 4);
}

}  // namespace
