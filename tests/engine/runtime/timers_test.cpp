/*
 * Steps the shared runtime a whole frame at a time and checks when timers fire, what they report
 * and how they answer pause, resume and cancel. Listeners write into locals captured by reference,
 * either counting calls or noting the runtime's frame number. The expected frame numbers count
 * from the start of a test, so they hold only if the frame counter stands at zero when the test
 * begins.
 */
#include "engine/runtime/timers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"

using testing_support::stepFrames;

namespace {

constexpr double kFrame = engine::Runtime::kFrameMs;

engine::Timers& timers() {
    return engine::runtime().timers();
}

}  // namespace

TEST(TimersTest, OneShotFiresOnceInTheFrameThatReachesItsDelay) {
    std::vector<Json> events;
    auto id = timers().performWithDelay(50, [&](const Json& e) { events.push_back(e); });
    stepFrames(2);  // 33.3 ms
    EXPECT_TRUE(events.empty());
    stepFrames(1);  // 50 ms
    // Three frames of 16.67 ms make 50 ms, and reaching the delay is enough: the timer does not
    // wait for a later frame.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "timer");
    EXPECT_EQ(events[0]["source"], id);
    EXPECT_EQ(events[0]["count"], 1);
    EXPECT_NEAR(events[0]["time"].get<double>(), 3 * kFrame, 1e-9);
    stepFrames(10);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(timers().isActive(id));
    // Also needs the shared list to be empty when the test starts, since it counts the timers of
    // the whole runtime.
    EXPECT_EQ(timers().count(), 0u);
}

TEST(TimersTest, RepeatingCountsIterationsAndForeverRunsUntilCancelled) {
    std::vector<std::uint64_t> frames;
    // The last argument limits the firings to 3, so frames 8 and 10 stay out of the list although
    // ten frames run.
    timers().performWithDelay(
        2 * kFrame, [&](const Json&) { frames.push_back(engine::runtime().frame()); }, 3);
    int forever = 0;
    // Zero iterations means no limit: one firing in each of the ten frames until the cancel.
    auto endless = timers().performWithDelay(
        kFrame, [&](const Json&) { ++forever; }, 0);
    stepFrames(10);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 4, 6}));
    EXPECT_EQ(forever, 10);
    EXPECT_TRUE(timers().isActive(endless));
    EXPECT_TRUE(timers().cancel(endless).has_value());
    stepFrames(3);
    EXPECT_EQ(forever, 10);
}

TEST(TimersTest, PauseKeepsTheRemainingTime) {
    int fired = 0;
    auto id = timers().performWithDelay(10 * kFrame, [&](const Json&) { ++fired; });
    stepFrames(4);
    auto left = timers().pause(id);
    ASSERT_TRUE(left.has_value());
    // 4 of the 10 frames had passed, so 6 are left. A second pause gives nothing, which tells it
    // apart from the first.
    EXPECT_NEAR(*left, 6 * kFrame, 1e-9);
    EXPECT_FALSE(timers().pause(id).has_value());
    EXPECT_TRUE(timers().isPaused(id));
    stepFrames(30);
    EXPECT_EQ(fired, 0);
    auto resumed = timers().resume(id);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_NEAR(*resumed, 6 * kFrame, 1e-9);
    EXPECT_FALSE(timers().resume(id).has_value());
    // The count goes on from the 6 frames left: five are not enough, the sixth fires.
    stepFrames(5);
    EXPECT_EQ(fired, 0);
    stepFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST(TimersTest, PauseAllAndResumeAll) {
    int fired = 0;
    timers().performWithDelay(2 * kFrame, [&](const Json&) { ++fired; });
    timers().performWithDelay(3 * kFrame, [&](const Json&) { ++fired; });
    timers().pauseAll();
    stepFrames(5);
    EXPECT_EQ(fired, 0);
    timers().resumeAll();
    stepFrames(3);
    EXPECT_EQ(fired, 2);
}

TEST(TimersTest, CancelAnswersTheTimeLeftAndUnknownIdsGiveNothing) {
    auto id = timers().performWithDelay(5 * kFrame, [](const Json&) {});
    stepFrames(2);
    auto left = timers().cancel(id);
    ASSERT_TRUE(left.has_value());
    EXPECT_NEAR(*left, 3 * kFrame, 1e-9);
    EXPECT_FALSE(timers().cancel(id).has_value());
    EXPECT_FALSE(timers().pause(999).has_value());
    EXPECT_FALSE(timers().resume(999).has_value());
}

TEST(TimersTest, CancellingInsideTheListener) {
    int own = 0;
    int victim = 0;
    engine::TimerId self = 0;
    engine::TimerId other = 0;
    // The listener reads both ids through references when it fires, because neither is assigned
    // yet while the timers are being made.
    self = timers().performWithDelay(
        kFrame,
        [&](const Json&) {
            ++own;
            timers().cancel(self);
            // The other timer is due in this same frame but comes later, so a cancel must work at
            // once and not just from the next frame.
            timers().cancel(other);
        },
        0);
    other = timers().performWithDelay(
        kFrame, [&](const Json&) { ++victim; }, 0);
    stepFrames(5);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(timers().count(), 0u);
}

TEST(TimersTest, CancelAllInsideAListenerStopsTheRestOfTheFrame) {
    int fired = 0;
    timers().performWithDelay(kFrame, [&](const Json&) {
        ++fired;
        timers().cancelAll();
    });
    timers().performWithDelay(kFrame, [&](const Json&) { ++fired; });
    stepFrames(3);
    EXPECT_EQ(fired, 1);
}

TEST(TimersTest, TimersCreatedInsideAListenerStartFromThatFrame) {
    std::vector<std::uint64_t> frames;
    timers().performWithDelay(2 * kFrame, [&](const Json&) {
        frames.push_back(engine::runtime().frame());
        // A zero delay does not fire again inside the same frame.
        timers().performWithDelay(0, [&](const Json&) { frames.push_back(engine::runtime().frame()); });
        timers().performWithDelay(2 * kFrame,
                                  [&](const Json&) { frames.push_back(engine::runtime().frame()); });
    });
    stepFrames(6);
    // The outer timer fires in frame 2, the zero delay in frame 3, and the two-frame delay in 2 +
    // 2 = 4.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 3, 4}));
}

TEST(TimersTest, IterationsWithinAFrameOnlyWhenAllowed) {
    struct Case {
        bool allow;
        int expectedAfterOneFrame;
    } cases[] = {{false, 1}, {true, 3}};
    for (const auto& c : cases) {
        // A Timers object of its own keeps the setting away from the shared runtime.
        engine::Timers t;
        t.setAllowIterationsWithinFrame(c.allow);
        EXPECT_EQ(t.allowIterationsWithinFrame(), c.allow);
        int fired = 0;
        t.performWithDelay(
            5, [&](const Json&) { ++fired; }, 0);
        // In 16 ms a 5 ms timer is due at 5, 10 and 15, hence 3 firings when allowed and 1
        // otherwise.
        t.update(16);
        EXPECT_EQ(fired, c.expectedAfterOneFrame) << c.allow;
    }
}

TEST(TimersTest, RuntimeOrderTimersThenEnterFrameThenTransitions) {
    std::vector<std::string> order;
    timers().performWithDelay(kFrame, [&](const Json&) { order.push_back("timer"); });
    auto listener = engine::runtime().events().addEventListener("enterFrame", [&](const Json& e) {
        order.push_back("enterFrame " + std::to_string(e["frame"].get<std::uint64_t>()));
        return false;
    });
    engine::runtime().post([&] { order.push_back("posted"); });
    stepFrames(1);
    // The posted task was queued last yet runs first, ahead of the timers.
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer", "enterFrame 1"}));
    // The listener holds a reference to the local list, so it must be gone before the test
    // returns.
    engine::runtime().events().removeEventListener(listener);
}

TEST(TimersTest, ATimerMadeInAPostedTaskCountsFromThatFrame) {
    std::vector<std::uint64_t> frames;
    stepFrames(5);
    engine::runtime().post([&] {
        timers().performWithDelay(2 * kFrame,
                                  [&](const Json&) { frames.push_back(engine::runtime().frame()); });
    });
    stepFrames(4);
    // The task runs in frame 6 with that frame's time already set, so two frames later is 8;
    // counting from frame 5 would give 7.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{8}));
}
