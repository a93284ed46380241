/*
 * Drives the shared Pockle.Time object through engine frames and checks its frame count, delta,
 * fps average, frame-to-time conversion, in-game date and stopwatch. Apart from the stopwatch
 * test, each test calls init first, since that sets the starting count and begins listening for
 * enterFrame; stepFrames then raises the frames that are counted. Tests that need exact readings
 * replace the second and millisecond clocks or the runtime's real clock, so no result depends on
 * how fast the machine runs.
 */
#include "kivo/libs/time/time_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

namespace {

// Hand-set clocks: second feeds the fps average and ms feeds the stopwatch. The installed lambdas
// capture this, so the object must stay in place for as long as the clocks are read.
struct FakeClocks {
    std::int64_t second = 1000;
    double ms = 0;
    void install() {
        Pockle.Time.setClocksForTesting([this] { return second; }, [this] { return ms; });
    }
};

}  // namespace

TEST(TimeLibraryTest, DeltaCountsFramesAndTheFirstIsMeasuredFromClockZero) {
    stepFrames(4);  // the application ran a while before init
    Pockle.Time.init();
    EXPECT_EQ(Pockle.Time.delta(), 0.0);
    stepFrames(1);
    // Four frames before init plus this one make five frame lengths since clock zero, hence 5.0.
    // The next frame is measured from this one and gives 1.0.
    EXPECT_NEAR(Pockle.Time.delta(), 5.0, 1e-9);
    stepFrames(1);
    EXPECT_NEAR(Pockle.Time.delta(), 1.0, 1e-9);
    EXPECT_EQ(Pockle.Time.getFrames(), 2);
}

TEST(TimeLibraryTest, InitKeepsParamsAndStartsFromTheirFrames) {
    Pockle.Time.init(Json{{"frames", 100}});
    EXPECT_EQ(Pockle.Time.params()["frames"], 100);
    stepFrames(3);
    EXPECT_EQ(Pockle.Time.getFrames(), 103);
    Pockle.Time.setFrames(7);
    EXPECT_EQ(Pockle.Time.getFrames(), 7);
    Pockle.Time.setFrames();
    EXPECT_EQ(Pockle.Time.getFrames(), 0);
    // Params that are not an object are replaced by an empty-count record, so the frame count
    // starts at 0.
    Pockle.Time.init(Json("not a record"));
    EXPECT_TRUE(Pockle.Time.params().is_object());
    EXPECT_EQ(Pockle.Time.getFrames(), 0);
}

TEST(TimeLibraryTest, FpsIsZeroWithinTheFirstSecondThenAnAverageOfWholeSeconds) {
    FakeClocks clocks;
    clocks.install();
    Pockle.Time.init(Json{{"frames", 600}});
    EXPECT_EQ(Pockle.Time.fps(), 0.0);
    stepFrames(30);
    EXPECT_EQ(Pockle.Time.fps(), 0.0);
    EXPECT_TRUE(std::isfinite(Pockle.Time.fps()));
    // The average divides frames seen since init by whole seconds elapsed: 60 / 1 here, then 120 /
    // 2 after the next step. Within the first second the divisor would be 0, which is why fps
    // answers 0.0 there.
    clocks.second += 1;
    stepFrames(30);
    // 60 frames seen since init over one second; the starting count does not inflate it.
    EXPECT_DOUBLE_EQ(Pockle.Time.fps(), 60.0);
    clocks.second += 1;
    stepFrames(60);
    EXPECT_DOUBLE_EQ(Pockle.Time.fps(), 60.0);
}

TEST(TimeLibraryTest, DestroyStopsListeningAndClears) {
    Pockle.Time.init();
    stepFrames(2);
    Pockle.Time.destroy();
    EXPECT_EQ(Pockle.Time.delta(), 0.0);
    EXPECT_EQ(Pockle.Time.getFrames(), 0);
    EXPECT_EQ(engine::runtime().events().listenerCount("enterFrame"), 0u);
    stepFrames(2);
    EXPECT_EQ(Pockle.Time.getFrames(), 0);
}

TEST(TimeLibraryTest, InitTwiceListensOnce) {
    Pockle.Time.init();
    // A second listener would count each frame twice and give 6 instead of 3.
    Pockle.Time.init();
    stepFrames(3);
    EXPECT_EQ(Pockle.Time.getFrames(), 3);
}

TEST(TimeLibraryTest, FramesToTime) {
    // Sixty frames make one second, so 90 frames are 1.5 seconds and split into 1 second and 500
    // milliseconds.
    struct Case {
        double frames;
        int days, hours, minutes, seconds, milliseconds;
    } cases[] = {
        {60.0 * 3600, 0, 1, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {90, 0, 0, 0, 1, 500},
        {60.0 * (86400 * 2 + 3600 * 5 + 60 * 7 + 9), 2, 5, 7, 9, 0},
    };
    Pockle.Time.init();
    for (const auto& c : cases) {
        Json t = Pockle.Time.framesToTime(c.frames);
        EXPECT_EQ(t["days"], c.days) << c.frames;
        EXPECT_EQ(t["hours"], c.hours) << c.frames;
        EXPECT_EQ(t["minutes"], c.minutes) << c.frames;
        EXPECT_EQ(t["seconds"], c.seconds) << c.frames;
        EXPECT_EQ(t["milliseconds"], c.milliseconds) << c.frames;
    }
    // Without an argument the current count is converted: 3660 frames are 61 seconds, or 1 minute
    // and 1 second.
    Pockle.Time.setFrames(60 * 61);
    EXPECT_EQ(Pockle.Time.framesToTime()["minutes"], 1);
    EXPECT_EQ(Pockle.Time.framesToTime()["seconds"], 1);
}

TEST(TimeLibraryTest, DateIsAnInGameClock) {
    // The formatted date depends on the time zone, so it is pinned before anything is formatted.
    setenv("TZ", "UTC", 1);
    tzset();
    Pockle.Time.init(Json{{"frames", 120}});
    EXPECT_DOUBLE_EQ(Pockle.Time.date(), 2.0);
    // The arguments are a start and a scale: 120 frames are 2 seconds, so 10 + 2 * 30 = 70. The
    // formatted case is 3600 + 2 * 1 = 3602 seconds.
    EXPECT_DOUBLE_EQ(Pockle.Time.date(10, 30), 70.0);
    EXPECT_EQ(Pockle.Time.date(3600, 1, "%H:%M:%S"), "01:00:02");
}

TEST(TimeLibraryTest, StopwatchPrintsOneLineAndAnswersTwoDecimals) {
    testing_support::PrintCapture out;
    FakeClocks clocks;
    clocks.install();
    clocks.ms = 100;
    Pockle.Time.start();
    clocks.ms = 112.3456;
    EXPECT_DOUBLE_EQ(Pockle.Time.stop("Stage built: bar"), 12.35);
    clocks.ms = 200;
    // Stopping does not reset the start, so this second stop still measures from 100.
    EXPECT_DOUBLE_EQ(Pockle.Time.stop(), 100.0);
    ASSERT_EQ(out.lines().size(), 2u);
    EXPECT_EQ(out.lines()[0], "Stage built: bar = 12.35 ms");
    EXPECT_EQ(out.lines()[1], "Time = 100.00 ms");
}

TEST(TimeLibraryTest, OnTheRealClockAFrameThreeFramesLongGivesThree) {
    double real = 5000;
    engine::runtime().useRealClock([&real] { return real; });
    Pockle.Time.init();
    const double frame = engine::Runtime::kFrameMs;
    // A negative delta marks a step whose result is not checked; the first step only sets the time
    // from which the second is measured.
    struct Step {
        double elapsed;  // real milliseconds since the frame before
        double delta;
    } steps[] = {{0, -1}, {frame, 1.0}, {3 * frame, 3.0}, {frame / 2, 0.5}, {10 * frame, 10.0}};
    for (const auto& s : steps) {
        real += s.elapsed;
        stepFrames(1);
        if (s.delta >= 0) {
            EXPECT_NEAR(Pockle.Time.delta(), s.delta, 1e-9) << s.elapsed;
        }
    }
    // The real clock reads a local variable, so the runtime must leave it before the test returns.
    engine::runtime().useSteppedClock();
    stepFrames(1);
    EXPECT_NEAR(Pockle.Time.delta(), 1.0, 1e-9);
    Pockle.Time.destroy();
}
