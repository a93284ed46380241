// The clock close-up: its buttons, their hold repeat, the toothpick and the rule that opens the
// red door.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/props/label.h"
#include "tests/game/stages/city1/bridge/tunnel/tunnel_fixture.h"

namespace {

using tunnel_testing::stepFrames;
using tunnel_testing::TunnelRoom;

// Works two clocks through their buttons and a toothpick, and checks the stored times, the labels
// and the flags that lead to the solution. The times live in one flag as an array of hour and
// minute pairs, written before the stage is entered and read back after each action. Table tests
// cover single button steps and orders of solving; the later tests hold a button down and sample
// the time frame by frame. Clocks are numbered from 1 in the helpers, while the arrays behind them
// start at 0.
constexpr const char* kClocks = "city1-bridge-tunnel-clockRoom-clocks";
constexpr const char* kClockRoom = "city1-bridge-tunnel-clockRoom";

// The parts are Json and not int because a solved clock stores text, such as WE and LL, in the
// same fields.
Json time(Json h, Json m) {
    return Json{{"hours", std::move(h)}, {"minutes", std::move(m)}};
}

class ClocksRoom : public TunnelRoom {
  public:
    void enterAt(int h1, int m1, int h2, int m2) {
        set(kClocks, "clockTimes", Json::array({time(h1, m1), time(h2, m2)}));
        enter(kClocks);
    }
    // Index 1 is hour down, 2 hour up, 3 minute down and 4 minute up. The result is null when no
    // button matches, so callers that dereference it directly rely on the clocks stage being
    // current.
    Prop* button(int clock, int index) const {
        for (Prop* p : current().getProps("button"))
            if (p->getProperty("clock") == Json(clock) && p->getProperty("index") == Json(index)) return p;
        return nullptr;
    }
    void tapButton(int clock, int index) {
        Prop* b = button(clock, index);
        ASSERT_NE(b, nullptr);
        tapAt(centreOf(*b));
    }
    Json times() const { return flag(kClocks, "clockTimes"); }
    // Returns a copy, since times() builds a temporary that is gone when the call ends.
    Json clock(int n) const { return times()[n - 1]; }
    // Relies on the clock props being listed in clock order, so that entry 0 is clock 1.
    std::string shownText(int n) const {
        auto* label = dynamic_cast<Label*>(current().getProps("clock")[n - 1]);
        return label ? label->getText() : "";
    }
    bool solved() const { return flag(kClocks, "clocksCorrect") == Json(true); }
};

struct ButtonCase {
    const char* name;
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
    int h1, m1, h2, m2;
    int clock, index;
    // Both clocks are listed so that a row also proves the untouched one did not move.
    Json after1, after2;
};

class ClocksButtons : public ClocksRoom, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ClocksButtons, StepTheirClockAndWrapWithoutCarrying) {
    const ButtonCase& c = GetParam();
    enterAt(c.h1, c.m1, c.h2, c.m2);
    tapButton(c.clock, c.index);
    EXPECT_EQ(clock(1), c.after1);
    EXPECT_EQ(clock(2), c.after2);
    const Json& changed = c.clock == 1 ? c.after1 : c.after2;
    char text[8];
    // Two digits, a colon, two digits and the terminator take 6 of the 8 bytes. The label must pad
    // like this, showing 9:30 as 09:30.
    std::snprintf(text, sizeof text, "%02d:%02d", changed["hours"].get<int>(), changed["minutes"].get<int>());
    EXPECT_EQ(shownText(c.clock), text);
}

// Each field wraps on its own: 10:59 with a minute up becomes 10:00, not 11:00, and 23:59 with an
// hour up becomes 00:59.
INSTANTIATE_TEST_SUITE_P(
    Steps, ClocksButtons,
    testing::Values(ButtonCase{"HourDown", 10, 30, 5, 5, 1, 1, time(9, 30), time(5, 5)},
                    ButtonCase{"HourDownFromMidnightWraps", 0, 30, 5, 5, 1, 1, time(23, 30), time(5, 5)},
                    ButtonCase{"HourUpPastElevenPmWraps", 23, 59, 5, 5, 1, 2, time(0, 59), time(5, 5)},
                    ButtonCase{"MinuteDownFromZeroWrapsAlone", 10, 0, 5, 5, 1, 3, time(10, 59), time(5, 5)},
                    ButtonCase{"MinuteUpPastFiftyNineDoesNotCarry", 10, 59, 5, 5, 1, 4, time(10, 0),
                               time(5, 5)},
                    ButtonCase{"ClockTwoHourUp", 1, 2, 23, 0, 2, 2, time(1, 2), time(0, 0)},
                    ButtonCase{"ClockTwoMinuteDown", 1, 2, 7, 0, 2, 3, time(1, 2), time(7, 59)}),
    tunnel_testing::caseName<ButtonCase>);

enum class Step { Toothpick1, Toothpick2, ClockTwoButton, ClockOneToMidnight };

struct SolveCase {
    const char* name;
    friend void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }
    std::vector<Step> steps;
    bool solved;
};

class ClocksSolve : public ClocksRoom, public testing::WithParamInterface<SolveCase> {};

TEST_P(ClocksSolve, OnlyClockTwoResetAndLeftAloneWithClockOneAtMidnight) {
    const SolveCase& c = GetParam();
    // One minute down from 00:01 is midnight.
    enterAt(0, 1, 12, 0);
    // Steps run in the order of the row, because the order is what these cases tell apart. The
    // button for clock 2 is its minute up, and midnight is reached by one minute down on clock 1.
    for (Step s : c.steps) {
        if (s == Step::Toothpick1) use("toothpick", "hole", 1);
        if (s == Step::Toothpick2) use("toothpick", "hole", 2);
        if (s == Step::ClockTwoButton) tapButton(2, 4);
        if (s == Step::ClockOneToMidnight) tapButton(1, 3);
    }
    EXPECT_EQ(solved(), c.solved);
    // The checks below describe the solved state only, so the unsolved rows end here.
    if (!c.solved) return;
    // Solving overwrites the stored times themselves, not just the labels, so code reading this
    // flag must accept text as well as numbers.
    EXPECT_EQ(times(), Json::array({time("WE", "LL"), time("DO", "NE")}));
    EXPECT_EQ(shownText(1), "WE:LL");
    EXPECT_EQ(shownText(2), "DO:NE");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("toothpick"));
    EXPECT_EQ(flag(kClocks, "clocksJustCorrect"), Json(true));
    EXPECT_TRUE(said("Sweet, that did it."));
    // Solved: the buttons only remark, and three seconds on the hub takes over.
    tapButton(1, 2);
    EXPECT_EQ(clock(1), time("WE", "LL"));
    EXPECT_TRUE(said("I don't think I need to play with these anymore."));
    // 180 frames are the three seconds at 60 frames a second.
    stepFrames(180);
    EXPECT_EQ(currentName(), "city1-bridge-tunnel");
}

// Reset and midnight may come in either order. Pressing a button of clock 2 after its reset undoes
// the reset, so midnight no longer solves it, and resetting clock 1 does not count in its place.
INSTANTIATE_TEST_SUITE_P(
    Orders, ClocksSolve,
    testing::Values(SolveCase{"ResetThenMidnight", {Step::Toothpick2, Step::ClockOneToMidnight}, true},
                    SolveCase{"MidnightThenReset", {Step::ClockOneToMidnight, Step::Toothpick2}, true},
                    SolveCase{"MidnightAlone", {Step::ClockOneToMidnight}, false},
                    SolveCase{"ResetTouchedAgain",
                              {Step::Toothpick2, Step::ClockTwoButton, Step::ClockOneToMidnight},
                              false},
                    SolveCase{"ClockOneResetInstead", {Step::Toothpick1, Step::ClockOneToMidnight}, false}),
    tunnel_testing::caseName<SolveCase>);

TEST_F(ClocksRoom, TheToothpickResetsTheClockOfItsHoleAndMarksClockTwo) {
    enterAt(3, 4, 5, 6);
    use("toothpick", "hole", 2);
    EXPECT_EQ(clock(1), time(3, 4));
    EXPECT_EQ(flag(kClockRoom, "clockReset"), Json(true));
    EXPECT_TRUE(said("Hmmm, I guess that reset it?"));
    // One press on clock 2 is enough to clear the reset flag again; the toothpick is kept because
    // the clocks are not solved.
    tapButton(2, 1);
    EXPECT_EQ(flag(kClockRoom, "clockReset"), Json(false));
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("toothpick"));
}

TEST_F(ClocksRoom, ReleasingAClockReadsItsTime) {
    enterAt(7, 5, 0, 0);
    tapAt(centreOf(*current().getProps("clock")[0]));
    EXPECT_TRUE(said("At the beep the time will be 07:05."));
}

// The hours of clock 1 read every frame while its hour-up button is held.
std::vector<int> hoursWhileHeld(ClocksRoom& room, int frames) {
    std::vector<int> hours;
    // The sample is taken after the step, so entry i is the hour once i + 1 frames have run.
    for (int i = 0; i < frames; ++i) {
        stepFrames(1);
        hours.push_back(room.clock(1)["hours"].get<int>());
    }
    return hours;
}

// Returns the positions where the value differs from the one before, with start standing before
// the first sample. With start 0, the hours 0, 1, 1, 2 give 1 and 3. A wrap from 23 to 0 counts as
// a change like any other.
std::vector<int> stepFramesOf(const std::vector<int>& hours, int start) {
    std::vector<int> at;
    int last = start;
    for (std::size_t i = 0; i < hours.size(); ++i)
        if (hours[i] != last) {
            at.push_back(static_cast<int>(i));
            last = hours[i];
        }
    return at;
}

TEST_F(ClocksRoom, AHeldButtonRepeatsEverFasterAndItsReleaseAddsNoStep) {
    enterAt(0, 0, 5, 5);
    const Json point = centreOf(*button(1, 2));
    // The pointer is first placed over the button without a phase, then pressed at the same spot.
    kivo->theatre->input(point);
    press(point);
    EXPECT_EQ(clock(1), time(0, 0)) << "no step on the press itself";
    EXPECT_EQ(rooms::getAlpha(*button(1, 2)), 1);
    // Fifteen seconds are long enough for the repeat to reach its fastest pace, which the last
    // gaps are checked for.
    const auto hours = hoursWhileHeld(*this, 900);
    const auto at = stepFramesOf(hours, 0);
    // This must stop the test on failure: the lines below read the first two steps and the last
    // six.
    ASSERT_GE(at.size(), 10u);
    EXPECT_LT(at[0], 30) << "the first repeat comes within half a second";
    EXPECT_GE(at[1] - at[0], 25) << "the second a beat of about half a second later";
    // Then ever faster, down to one step every 9 frames (0.15 s).
    for (std::size_t i = at.size() - 5; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 9);
    // A tap steps on its release, but a press that has already repeated must not add one more, so
    // the hour is read just before letting go.
    const int before = clock(1)["hours"].get<int>();
    release(point);
    stepFrames(1);
    EXPECT_EQ(clock(1)["hours"].get<int>(), before);
    EXPECT_EQ(rooms::getAlpha(*button(1, 2)), 0.01);
}

TEST_F(ClocksRoom, ATapGivesExactlyOneStepOnItsRelease) {
    enterAt(4, 0, 5, 5);
    for (int n = 1; n <= 3; ++n) {
        tapButton(1, 2);
        // The hours go 5, 6, 7: one step for each tap, with no repeat left over from the one
        // before.
        EXPECT_EQ(clock(1), time(4 + n, 0));
    }
}

TEST_F(ClocksRoom, AButtonLetGoOffItselfStopsRepeatingAndGoesDark) {
    enterAt(0, 0, 5, 5);
    const Json point = centreOf(*button(1, 2));
    kivo->theatre->input(point);
    press(point);
    stepFrames(3);
    // Dragged away over clock 2's buttons and let go there.
    Json away = centreOf(*button(2, 4));
    kivo->theatre->input(with(away, "pressed"));
    // On the way the pointer crossed something that takes the theatre's primary prop (a close-up
    // image, a popup, a cinematic), as the core does for them.
    kivo->theatre->clearPrimaryProp();
    kivo->theatre->input(away);
    release(away);
    // The repeat beat may fall within the few frames of holding, so clock 1 may already have
    // stepped. The comparison therefore uses the times at the release, not 00:00.
    const Json afterRelease = times();
    // Two seconds cover several repeat beats, so a button still held in the stage's eyes would
    // show up as a changed time.
    stepFrames(120);
    EXPECT_EQ(times(), afterRelease);
    EXPECT_EQ(rooms::getAlpha(*button(1, 2)), 0.01);
    EXPECT_EQ(clock(2), time(5, 5)) << "the button under the release is not pressed by it";
}

}  // namespace
