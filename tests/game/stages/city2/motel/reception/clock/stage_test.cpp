// The reception clock: date wheels that wrap, hands that snap to their steps, and the clue.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/stages/city2/motel/reception/clock/clock_face.h"
#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Drives the clock's three date wheels by taps and its two hands by drags, then checks the stored
// date, the stored rotations and the clue. The clue needs day, date, month and both hands right
// together, and the last change to fall into place solves it. Because the small hand starts on top
// of the big one, tests turn it away before they drag the big one. The angle comparison is tested
// apart, without a stage.
const char* const kClock = "city2-motel-reception-clock";

class Clock : public MotelRoom {
  protected:
    // The two hands share one id and are told apart by their size property; null when none
    // matches.
    static Prop* hand(const char* size) {
        for (Prop* h : stage().getProps("hand"))
            if (h->getProperty("size") == Json(size)) return h;
        return nullptr;
    }
    // Drags the hand by its visible middle to the direction (degrees, 0 up, clockwise).
    static void turn(const char* size, double degrees) {
        Prop* h = hand(size);
        ASSERT_NE(h, nullptr);
        // The hand's own origin is the pivot, where both hands meet, so the press goes to the
        // middle of its bounds instead.
        const auto box = h->getVisual()->contentBounds();
        const auto pivot = h->getVisual()->localToContent(0, 0);
        const auto& screen = engine::display::Display::current();
        const double cx = screen.contentCenterX(), cy = screen.contentCenterY();
        touchAt((box.xMin + box.xMax) / 2 - cx, (box.yMin + box.yMax) / 2 - cy, "justPressed");
        const double rad = degrees * M_PI / 180;
        // A point 80 units from the pivot. Screen y grows downwards, hence the minus before the
        // cosine: 0 degrees lies straight above the pivot and 90 degrees straight to its right.
        touchAt(pivot.x - cx + 80 * std::sin(rad), pivot.y - cy - 80 * std::cos(rad), "pressed");
        touchAt(pivot.x - cx + 80 * std::sin(rad), pivot.y - cy - 80 * std::cos(rad), "justReleased");
        stepFrames(1);
    }
    static void step(const char* wheel, int times) {
        for (int i = 0; i < times; ++i) tap(wheel);
    }
    static std::string date() { return text("day") + " " + text("date") + " " + text("month"); }
};

TEST_F(Clock, TheFirstVisitShowsMondayTheSecondOfAprilAndBothHandsUp) {
    enter(kClock);
    EXPECT_EQ(date(), "MON 02 APR");
    EXPECT_EQ(rotation(hand("big")), 0);
    EXPECT_EQ(rotation(hand("small")), 0);
    EXPECT_FALSE(shown("clue"));
}

TEST_F(Clock, TheWheelsWrapAndTheMonthLeavesTheDateAlone) {
    // Day and date start on their last values, so one step wraps either of them.
    setFlag("currentDate", Json{{"day", 7}, {"date", 31}, {"month", 1}}, kClock);
    enter(kClock);
    step("day", 1);
    EXPECT_EQ(text("day"), "MON");
    step("month", 1);
    // February keeps the 31: stepping the month does not shorten the date, and the date wheel goes
    // on to 01 only after 31.
    EXPECT_EQ(date(), "MON 31 FEB");
    step("date", 1);
    EXPECT_EQ(text("date"), "01");
    EXPECT_EQ(flag("currentDate", kClock), (Json{{"day", 1}, {"date", 1}, {"month", 2}}));
    // Eleven steps from month 2 pass 12 and wrap to 1.
    step("month", 11);
    EXPECT_EQ(text("month"), "JAN");
    EXPECT_TRUE(playing("motel-keyBoxClick"));
    EXPECT_EQ(stage().getFocus(), nullptr);
}

// pointer is the direction the hand is dragged to, stored the angle expected both in the flag and
// on the hand.
struct HandCase {
    const char* name;
    const char* size;
    double pointer;
    double stored;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockHand : public Clock, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ClockHand, SnapsToTheNearestStep) {
    const HandCase& c = GetParam();
    enter(kClock);
    // The small hand lies on top of the big one until it is turned away.
    if (std::string(c.size) == "big") turn("small", 180);
    turn(c.size, c.pointer);
    EXPECT_EQ(flag(std::string(c.size) + "HandRotation", kClock), Json(c.stored));
    EXPECT_EQ(rotation(hand(c.size)), c.stored);
}

// The big hand snaps to steps of 6 degrees and the small one to steps of 30. 93 / 6 is 15.5, which
// rounds up to 16 and gives 96; 350 / 30 is about 11.7, which rounds to 12 and is stored as 360,
// not folded back to 0.
INSTANTIATE_TEST_SUITE_P(Rounding, ClockHand,
                         ::testing::Values(HandCase{"BigHandToQuarterPast", "big", 91, 90},
                                           HandCase{"BigHandHalfStepRoundsUp", "big", 93, 96},
                                           HandCase{"SmallHandToTen", "small", 290, 300},
                                           HandCase{"SmallHandJustLeftOfTwelveIsStoredAs360", "small", 350,
                                                    360},
                                           HandCase{"BigHandJustRightOfTwelve", "big", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clock, TheRightTimeAndDateShowTheClueOnce) {
    // The month starts one short of the solution, Friday 13 October at a quarter past ten, so
    // setting the hands does not solve it yet and the month step does.
    setFlag("currentDate", Json{{"day", 5}, {"date", 13}, {"month", 9}}, kClock);
    enter(kClock);
    // The small hand lies on top: turned away first, it frees the big one.
    turn("small", 300);
    turn("big", 90);
    EXPECT_FALSE(isOn("clockComplete", kClock));
    step("month", 1);
    EXPECT_TRUE(isOn("clockComplete", kClock));
    // The flag is stored at once, but the clue appears only after a delay.
    EXPECT_FALSE(shown("clue"));
    waitMs(550);
    EXPECT_TRUE(shown("clue"));
    EXPECT_TRUE(playing("house-clink1"));
    // Solved in this visit, the wheels stop; on a later visit the hands stay but the wheels step.
    step("day", 1);
    EXPECT_EQ(text("day"), "FRI");
    // Entering again rebuilds the stage as solved: the clue is there, a drag leaves the big hand's
    // 90 in place, and the wheels turn again.
    enter(kClock);
    EXPECT_TRUE(shown("clue"));
    turn("big", 180);
    EXPECT_EQ(flag("bigHandRotation", kClock), Json(90));
    step("day", 1);
    EXPECT_EQ(text("day"), "SAT");
}

TEST_F(Clock, AHandNeverDraggedNeverMatches) {
    enter(kClock);
    turn("small", 300);
    // With one step of the date, everything matches except the big hand, which was never dragged.
    setFlag("currentDate", Json{{"day", 5}, {"date", 12}, {"month", 10}}, kClock);
    enter(kClock);
    step("date", 1);
    EXPECT_FALSE(isOn("clockComplete", kClock));
}

struct DirectionCase {
    const char* name;
    double stored;
    double required;
    bool same;
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no game running, since sameDirection() works on two plain angles.
class HandDirection : public ::testing::TestWithParam<DirectionCase> {};

// Twelve o'clock reached from the left is stored as 360 and must still match a required 0.
TEST_P(HandDirection, IsComparedRoundTheFace) {
    const DirectionCase& c = GetParam();
    EXPECT_EQ(motel_clock::sameDirection(c.stored, c.required), c.same);
}

INSTANTIATE_TEST_SUITE_P(Angles, HandDirection,
                         ::testing::Values(DirectionCase{"TwelveFromTheLeftIsNought", 360, 0, true},
                                           DirectionCase{"NoughtIsTwelveFromTheLeft", 0, 360, true},
                                           DirectionCase{"SameAngle", 300, 300, true},
                                           DirectionCase{"OneStepShort", 354, 0, false},
                                           DirectionCase{"HalfTurnApart", 180, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
