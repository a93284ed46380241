// The door controls on their real definitions: sliders dragged over the lights of one box, the
// order window, snapping, the sliders kept apart, and the overview showing what was left.

#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kPanel = "city2-hangar-hangar-doorControls";
constexpr const char* kPuzzle = "city2-hangar-hangar-doorControls-puzzle";
constexpr const char* kOutside = "city2-hangar-outside";

class HangarDoorControls : public RoomFixture {
  protected:
    static void openBox(int box) {
        setFlag("currentBox", box, kPuzzle);
        enter(kPuzzle);
    }
    static Prop* slider(int n) { return rooms::member(stage().getProps("slider"), n); }
    static Prop* light(int n) { return rooms::member(stage().getProps("lights"), n); }
    static bool lit(int n) { return alpha(light(n)) == 1; }
    // Positions are counted from the content centre, as the definition places them.
    static double centre() {
        const auto& screen = engine::display::Display::current();
        return stage().contentToLayer(screen.contentCenterX(), screen.contentCenterY()).x;
    }
    static double xOf(Prop* p) { return p->getX() - centre(); }
    static Json at(double x, std::string_view phase) {
        const auto p = stage().getVisual()->localToContent(centre() + x, slider(1)->getY());
        return {{"x", p.x}, {"y", p.y}, {"phase", std::string(phase)}};
    }
    // Held at the slider's centre, moved a unit a frame to x, let go there.
    static void drag(int n, double x) {
        double from = xOf(slider(n));
        kivo->theatre->input(at(from, "justPressed"));
        // One unit a frame, ending on the target even when the slider starts between units.
        const double step = x > from ? 1 : -1;
        while ((x - from) * step > 0) {
            from = (x - from) * step >= 1 ? from + step : x;
            kivo->theatre->input(at(from, "pressed"));
            stepFrames(1);
        }
        kivo->theatre->input(at(x, "justReleased"));
        stepFrames(1);
    }
    static Json puzzleFlag(const std::string& name) { return flag(name, kPuzzle); }
    static bool beeped() {
        const bool was = kivo->audio->isPlaying("generic-beep");
        kivo->audio->stopAll();
        return was;
    }
};

TEST_F(HangarDoorControls, TheCloseUpShowsTheCurrentBoxWithItsSlidersOffTheLights) {
    openBox(2);
    for (Prop* number : stage().getProps("number"))
        EXPECT_EQ(number->isVisible(), rooms::indexOf(*number) == 2) << rooms::indexOf(*number);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(lit(i)) << i;
    EXPECT_FALSE(shown("completedLight"));
    EXPECT_DOUBLE_EQ(xOf(slider(1)), -140);
    EXPECT_DOUBLE_EQ(xOf(slider(2)), 140);
    // An unknown box shows the first.
    setFlag("currentBox", 7, kPuzzle);
    enter(kPuzzle);
    EXPECT_TRUE(rooms::member(stage().getProps("number"), 1)->isVisible());
}

// The lights show where a slider must go; they are no control of their own.
TEST_F(HangarDoorControls, TheLightsAreDrawnOnlyAndOfferNoAction) {
    openBox(1);
    ASSERT_EQ(stage().getProps("lights").size(), 5u);
    for (Prop* l : stage().getProps("lights")) {
        EXPECT_TRUE(l->isScenery());
        const auto at = l->getVisual()->localToContent(0, 0);
        EXPECT_NE(kivo->theatre->getPrimaryProp(Json{{"x", at.x}, {"y", at.y}}), l);
    }
}

TEST_F(HangarDoorControls, EveryLightPassedComesOnInOrderAndTheLatestOnesCount) {
    openBox(2);
    // Slider 2 from the right end to the middle: lights 5, 4, 3, and 4 then 3 is the box's order.
    double x = xOf(slider(2));
    std::vector<int> cameOn;
    kivo->theatre->input(at(x, "justPressed"));
    while (x > 0) {
        kivo->theatre->input(at(--x, "pressed"));
        stepFrames(1);
        for (int i = 1; i <= 5; ++i)
            if (lit(i) && (cameOn.empty() || cameOn.back() != i)) {
                cameOn.push_back(i);
                EXPECT_TRUE(beeped()) << i;
            }
    }
    EXPECT_EQ(cameOn, (std::vector<int>{5, 4, 3}));
    EXPECT_FALSE(lit(4));
    EXPECT_FALSE(isOn("box2Completed", kPuzzle));
    kivo->theatre->input(at(0, "justReleased"));
    stepFrames(1);
    EXPECT_TRUE(isOn("box2Completed", kPuzzle));
    EXPECT_EQ(puzzleFlag("box2Slider2Slot"), Json(3));
    EXPECT_EQ(puzzleFlag("box2Light3Lit"), Json(true));
    EXPECT_FALSE(shown("completedLight"));
    waitMs(550);
    EXPECT_TRUE(shown("completedLight"));
    EXPECT_TRUE(kivo->audio->isPlaying("house-blipYes"));
    // Completed: the sliders no longer move (a short drag, before the move back to the floor).
    drag(1, -130);
    EXPECT_DOUBLE_EQ(xOf(slider(1)), -140);
    EXPECT_FALSE(isOn("doorsOpen", kOutside));
}

TEST_F(HangarDoorControls, LightsInTheWrongOrderDoNotCompleteTheBox) {
    openBox(1);
    drag(2, 120);
    drag(1, -120);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(5));
    EXPECT_FALSE(isOn("box1Completed", kPuzzle));
    // Slider 2 off light 5 and snapped back onto it: 5, 1, 5, and the latest two are the order.
    drag(2, 100);
    EXPECT_FALSE(lit(5));
    waitMs(150);
    EXPECT_TRUE(isOn("box1Completed", kPuzzle));
}

TEST_F(HangarDoorControls, AReleaseBetweenLightsSnapsToTheNearerAndTestsOnArrival) {
    openBox(3);
    drag(1, -60);
    drag(1, -98);
    EXPECT_FALSE(lit(2));
    EXPECT_EQ(puzzleFlag("box3Slider1Slot"), Json(1));
    // Dragged x are whole content units, so within a unit of a point counted from the centre.
    EXPECT_NEAR(puzzleFlag("box3Slider1X").get<double>() - centre(), -98, 1);
    EXPECT_NEAR(puzzleFlag("box3Slider1XNormalised").get<double>(), 52.0 / 300, 1.0 / 300);
    EXPECT_FALSE(isOn("box3Completed", kPuzzle));
    waitMs(150);
    EXPECT_DOUBLE_EQ(xOf(slider(1)), -120);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(isOn("box3Completed", kPuzzle));
}

TEST_F(HangarDoorControls, ASliderBeyondTheEndLightsStaysButKeepsThatLightAsItsSlot) {
    openBox(3);
    const struct {
        int slider;
        double x;
        int slot;
    } cases[] = {{2, 145, 5}, {1, -150, 1}};
    for (const auto& c : cases) {
        drag(c.slider, c.x);
        waitMs(150);
        EXPECT_NEAR(xOf(slider(c.slider)), c.x, 1) << c.slider;
        EXPECT_EQ(puzzleFlag("box3Slider" + std::to_string(c.slider) + "Slot"), Json(c.slot)) << c.slider;
    }
    // The next build puts them on those lights, lit without a beep or an entry.
    kivo->audio->stopAll();
    openBox(3);
    EXPECT_DOUBLE_EQ(xOf(slider(1)), -120);
    EXPECT_DOUBLE_EQ(xOf(slider(2)), 120);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(5));
    EXPECT_FALSE(beeped());
    // Light 1 is lit but not in the sequence: 2 then 1 is still to be played.
    drag(1, -60);
    drag(1, -120);
    EXPECT_TRUE(isOn("box3Completed", kPuzzle));
}

TEST_F(HangarDoorControls, TheSlidersStopAgainstEachOther) {
    openBox(1);
    // Slider 1 pushed right into slider 2 (both 30 wide) stops against it.
    kivo->theatre->input(at(-140, "justPressed"));
    for (double x = -135; x <= 150; x += 5) {
        kivo->theatre->input(at(x, "pressed"));
        stepFrames(1);
        EXPECT_LE(xOf(slider(1)), 110) << x;
    }
    EXPECT_DOUBLE_EQ(xOf(slider(1)), 110);
    kivo->theatre->input(at(150, "justReleased"));
    stepFrames(1);
    // The dragged result is where the pointer took it, past the other slider.
    EXPECT_NEAR(puzzleFlag("box1Slider1X").get<double>() - centre(), 150, 1);
    EXPECT_NEAR(puzzleFlag("box1Slider1XNormalised").get<double>(), 1.0, 1.0 / 300);
    waitMs(150);
    // And slider 2 pushed left into slider 1, wherever that one rests.
    const double left = xOf(slider(1));
    kivo->theatre->input(at(140, "justPressed"));
    for (double x = 135; x >= -150; x -= 5) {
        kivo->theatre->input(at(x, "pressed"));
        stepFrames(1);
        EXPECT_GE(xOf(slider(2)), left + 30) << x;
    }
    EXPECT_DOUBLE_EQ(xOf(slider(2)), left + 30);
    kivo->theatre->input(at(-150, "justReleased"));
    stepFrames(1);
}

TEST_F(HangarDoorControls, TheThirdBoxOpensTheDoorsOnce) {
    setFlag("box1Completed", true, kPuzzle);
    setFlag("box2Completed", true, kPuzzle);
    openBox(3);
    drag(1, -60);
    drag(1, -120);
    EXPECT_TRUE(isOn("doorsOpen", kOutside));
    EXPECT_TRUE(isOn("doorsJustOpened", kOutside));
    // Opened and seen on the floor: a later visit leaves the flags alone.
    setFlag("doorsJustOpened", false, kOutside);
    openBox(3);
    EXPECT_FALSE(isOn("doorsJustOpened", kOutside));
    EXPECT_TRUE(shown("completedLight"));
    // Three boxes done with the doors still shut (left within the half second): opened at the
    // next build.
    setFlag("doorsOpen", nullptr, kOutside);
    openBox(2);
    EXPECT_TRUE(isOn("doorsOpen", kOutside));
    EXPECT_TRUE(isOn("doorsJustOpened", kOutside));
}

TEST_F(HangarDoorControls, ThePanelShowsEachBoxAsLeftAndOpensItsCloseUp) {
    setFlag("box2Slider1XNormalised", 0.5, kPuzzle);
    setFlag("box2Light3Lit", true, kPuzzle);
    setFlag("box3Completed", true, kPuzzle);
    enter(kPanel);
    const auto of = [](std::string_view id, int box, int index) -> Prop* {
        for (Prop* p : stage().getProps(id))
            if (rooms::field(*p, "box") == Json(box) && (index == 0 || rooms::indexOf(*p) == index)) return p;
        return nullptr;
    };
    EXPECT_DOUBLE_EQ((of("slider", 2, 1)->getX() - centre()), 0);
    EXPECT_DOUBLE_EQ((of("slider", 1, 1)->getX() - centre()), -41);
    EXPECT_TRUE(of("lights", 2, 3)->isVisible());
    EXPECT_FALSE(of("lights", 2, 4)->isVisible());
    EXPECT_FALSE(of("lights", 1, 3)->isVisible());
    EXPECT_TRUE(of("completedLight", 3, 0)->isVisible());
    EXPECT_FALSE(of("completedLight", 1, 0)->isVisible());
    Prop* box = rooms::member(stage().getProps("box"), 2);
    touch(*box, "justPressed");
    touch(*box, "justReleased");
    stepFrames(2);
    EXPECT_EQ(current(), kPuzzle);
    EXPECT_EQ(puzzleFlag("currentBox"), Json(2));
    EXPECT_TRUE(rooms::member(stage().getProps("number"), 2)->isVisible());
}

}  // namespace
