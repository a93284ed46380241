// The temple front and its door: sliders step a symbol a press and turn back at the ends, the
// door unlocks when the completing move ends, and the front plays the opening once.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "game/stages/world/temple/outside/door/door_slider.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// These tests play the door's four sliders and follow the result to the temple front. Slider
// values, their directions and doorUnlocked are stored under kDoor, while doorOpen and the arrival
// line's flag are under kFront. A press stores the new value as the move starts, the end of the
// completing move unlocks the door, and the front plays the opening on its next build. Waits
// between the steps matter, because presses during a move are ignored and the change of stage
// comes after a delay.
const char* const kFront = "world-temple-outside";
const char* const kDoor = "world-temple-outside-door";

class TempleFrontDoor : public RoomFixture {
  protected:
    static Json value(int n) { return flag("slider" + std::to_string(n) + "Value", kDoor); }
    static Json direction(int n) { return flag("slider" + std::to_string(n) + "Direction", kDoor); }
    // Entry n - 1 goes to slider n, with direction 1 towards higher symbols. It has to run before
    // the door is entered, which would otherwise draw its own values.
    static void startAt(const std::vector<int>& values) {
        for (std::size_t n = 1; n <= values.size(); ++n) {
            setFlag("slider" + std::to_string(n) + "Value", values[n - 1], kDoor);
            setFlag("slider" + std::to_string(n) + "Direction", 1, kDoor);
        }
    }
    // One press on the slider and the whole move after it.
    static void slide(int n) {
        RoomTest::tap("slider", n);
        // Longer than a move takes; a shorter wait could let the next press fall into the move and
        // be lost.
        waitMs(350);
    }
    // Measured from the content's centre, so the expected offsets don't depend on the display's
    // size.
    static double offsetY(int n) {
        return RoomTest::prop("slider", n)->getY() - engine::display::Display::current().contentCenterY();
    }
    // Null when the current stage has no such prop or it is not an animation, so it is for use on
    // the front.
    static Animation* door() { return dynamic_cast<Animation*>(prop("doorAnimation")); }

    // The game's resources with the door's definition changed.
    void changeDoor(const std::function<void(Json&)>& change) {
        // Works on a copy of the configured directories and replaces just the resource root. It
        // must run before the door is entered. The assertion ends this helper alone, not the test
        // that called it.
        auto directories = engine::files::directories();
        directories.resource = room_play::overlayDefinition(dirs.root(), "world/temple/outside/door", change);
        ASSERT_TRUE(engine::files::configure(directories));
    }
};

struct Stepping {
    const char* name;
    int symbols;
    int start;
    // The symbol expected after each press in turn, not counting the starting one.
    std::vector<int> shown;
};

void PrintTo(const Stepping& c, std::ostream* os) {
    *os << c.name;
}

class TempleDoorStepping : public TempleFrontDoor, public ::testing::WithParamInterface<Stepping> {};

TEST_P(TempleDoorStepping, EachPressShowsTheNextSymbolAndTurnsAtTheEnds) {
    const auto& c = GetParam();
    if (c.symbols == 2)
        changeDoor([](Json& d) {
            d["data"]["symbolCount"] = 2;
            d["data"]["positions"] = {-30, 30};
        });
    startAt({c.start, 1, 1, 1});
    enter(kDoor);
    for (int shown : c.shown) {
        slide(1);
        ASSERT_EQ(value(1), shown);
        // Four symbols sit 40 apart: symbol 1 at -60, 2 at -20, 3 at 20 and 4 at 60. The
        // two-symbol door uses the positions written into its changed definition.
        EXPECT_EQ(offsetY(1), c.symbols == 2 ? (shown == 1 ? -30 : 30) : -100 + 40 * shown);
    }
}

// Starting at 3, the first press reaches 4 and the next ones run down to 1 and up again, so both
// ends are turned at. With two symbols every press is a turn.
INSTANTIATE_TEST_SUITE_P(Tracks, TempleDoorStepping,
                         ::testing::Values(Stepping{"FourFromThree", 4, 3, {4, 3, 2, 1, 2, 3, 4, 3}},
                                           Stepping{"TwoAlternate", 2, 1, {2, 1, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TempleDoorSlide, AnEndKeepsItsDirectionUntilThePressThatTurnsIt) {
    EXPECT_EQ(temple_door::nextSlide(4, 1, 4).value, 3);
    EXPECT_EQ(temple_door::nextSlide(4, 1, 4).direction, -1);
    EXPECT_EQ(temple_door::nextSlide(1, -1, 4).value, 2);
    EXPECT_EQ(temple_door::nextSlide(1, -1, 4).direction, 1);
    // Going up from 3 lands on 4 with the direction still 1; the turn to -1 belongs to the press
    // after that.
    EXPECT_EQ(temple_door::nextSlide(3, 1, 4).direction, 1);
}

TEST_F(TempleFrontDoor, TheFirstBuildDrawsEverySymbolOnceAndKeepsIt) {
    enter(kDoor);
    std::vector<Json> drawn;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(value(n).is_number_integer());
        EXPECT_GE(value(n).get<int>(), 1);
        EXPECT_LE(value(n).get<int>(), 4);
        EXPECT_EQ(direction(n), 1);
        // No frame has been stepped, so the sliders must be built at their drawn positions and not
        // slide there.
        EXPECT_EQ(offsetY(n), -100 + 40 * value(n).get<int>());
        drawn.push_back(value(n));
    }
    enter(kFront);
    enter(kDoor);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(value(n), drawn[n - 1]);
}

TEST_F(TempleFrontDoor, AnUnreadableSymbolIsDrawnAfresh) {
    // One value is not a number and the other lies above the four symbols. Both have to be
    // replaced on entry by a number from 1 to 4.
    setFlag("slider1Value", "lots", kDoor);
    setFlag("slider2Value", 9, kDoor);
    enter(kDoor);
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(value(n).is_number_integer());
        EXPECT_GE(value(n).get<int>(), 1);
        EXPECT_LE(value(n).get<int>(), 4);
    }
}

TEST_F(TempleFrontDoor, APressWhileTheSliderMovesIsIgnored) {
    startAt({1, 1, 1, 1});
    enter(kDoor);
    RoomTest::tap("slider", 1);
    stepFrames(3);
    // This press falls three frames into the move. If it counted or were queued, the value would
    // be 3 after the wait instead of 2.
    RoomTest::tap("slider", 1);
    waitMs(400);
    EXPECT_EQ(value(1), 2);
    slide(1);
    EXPECT_EQ(value(1), 3);
}

TEST_F(TempleFrontDoor, TheDoorUnlocksWhenTheLastMoveEndsAndTheFrontOpensOnce) {
    // One press short of the solution: slider 4 goes from 2 to 3 and completes 2, 4, 1, 3.
    startAt({2, 4, 1, 2});
    enter(kDoor);
    RoomTest::tap("slider", 4);
    stepFrames(2);
    EXPECT_EQ(value(4), 3);  // stored as the move starts
    EXPECT_FALSE(isOn("doorUnlocked", kDoor));
    // The move has ended and the door is unlocked, but the stage stays for about half a second
    // more before the front takes over.
    waitMs(350);
    EXPECT_TRUE(isOn("doorUnlocked", kDoor));
    EXPECT_EQ(current(), kDoor);
    waitMs(550);
    ASSERT_EQ(current(), kFront);
    EXPECT_TRUE(isOn("doorOpen", kFront));
    EXPECT_TRUE(kivo->audio->isPlaying("temple-carHatchOpen"));
    ASSERT_NE(door(), nullptr);
    EXPECT_FALSE(door()->isPaused());
    waitMs(1100);
    // Paused on its last picture, the hatch sound cut and the stone's thud on top.
    EXPECT_TRUE(door()->isPaused());
    EXPECT_FALSE(kivo->audio->isPlaying("temple-carHatchOpen"));
    EXPECT_TRUE(kivo->audio->isPlaying("temple-stoneHit"));

    // Silences what the opening left playing, so the last check can only hear a sound started by
    // the new visit.
    kivo->audio->stopAll();
    enter(kDoor);
    RoomTest::tap("slider", 4);
    waitMs(400);
    EXPECT_EQ(value(4), 3);  // an open door's sliders stay put
    enter(kFront);
    // A later visit shows the door already open: paused at frame 20 with no hatch sound, where a
    // locked door rests at frame 1.
    EXPECT_TRUE(door()->isPaused());
    EXPECT_EQ(door()->getFrame(), 20);
    EXPECT_FALSE(kivo->audio->isPlaying("temple-carHatchOpen"));
}

TEST_F(TempleFrontDoor, LeavingWithinTheHalfSecondStillOpensTheFrontOnItsNextBuild) {
    startAt({2, 4, 1, 2});
    enter(kDoor);
    slide(4);
    ASSERT_TRUE(isOn("doorUnlocked", kDoor));
    enter("world-temple-outside-woodenSteps");
    // Outlasts the delayed change to the front, which must not pull the player out of the stage
    // they have walked to. The opening is still owed and plays when the front is next entered.
    waitMs(600);
    EXPECT_EQ(current(), "world-temple-outside-woodenSteps");
    enter(kFront);
    EXPECT_TRUE(isOn("doorOpen", kFront));
    EXPECT_FALSE(door()->isPaused());
}

TEST_F(TempleFrontDoor, TheTempleLeadsToTheDoorWhileItIsLocked) {
    enter(kFront);
    ASSERT_NE(door(), nullptr);
    EXPECT_EQ(door()->getFrame(), 1);
    EXPECT_TRUE(door()->isPaused());
    RoomTest::tap("temple");
    stepFrames(2);
    EXPECT_EQ(current(), kDoor);
    // The front is entered again after the flag is set, and the same tap must no longer lead to
    // the door.
    setFlag("doorUnlocked", true, kDoor);
    enter(kFront);
    RoomTest::tap("temple");
    stepFrames(2);
    EXPECT_NE(current(), kDoor);
}

TEST_F(TempleFrontDoor, TheArrivalLineIsSaidOnTheFirstVisitOnly) {
    enter(kFront);
    EXPECT_TRUE(isOn("introTextSeen", kFront));
    // The line starts after a delay, so the second visit waits just as long before its silence
    // counts. The seen flag is already set on entry, before the line is heard.
    waitMs(550);
    EXPECT_TRUE(kivo->audio->isPlaying("will-locations-will_temple1"));
    kivo->audio->stopAll();
    enter(kDoor);
    enter(kFront);
    waitMs(550);
    EXPECT_FALSE(kivo->audio->isPlaying("will-locations-will_temple1"));
}

}  // namespace
