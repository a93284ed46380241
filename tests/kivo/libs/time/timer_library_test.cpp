/*
 * Checks that Pockle.Timer keeps a registry from names to engine timer ids, and that names, ids
 * and the engine's own timers stay in step. A test registers timers with performWithDelay,
 * advances the runtime with stepFrames and compares listener counts with what the registry and the
 * engine report. Reusing a name replaces its timer, while a timer that has merely run out keeps
 * its entry. The library object is shared, so tests that schedule timers start with init, which
 * stops whatever was left before.
 */
#include "kivo/libs/time/timer_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/generated_name.h"
#include "tests/support/stepping.h"

using testing_support::stepFrames;

namespace {

// Delays are given as multiples of one frame, so a test can tell how many steps a timer needs.
constexpr double kFrame = engine::Runtime::kFrameMs;

}  // namespace

TEST(TimerLibraryTest, ReusingANameCancelsTheRunningTimer) {
    Pockle.Timer.init();
    int first = 0;
    int second = 0;
    EXPECT_EQ(Pockle.Timer.performWithDelay(
                  2 * kFrame, [&](const Json&) { ++first; }, 1, "setArea"),
              "setArea");
    auto firstId = Pockle.Timer.get("setArea");
    Pockle.Timer.performWithDelay(
        2 * kFrame, [&](const Json&) { ++second; }, 1, "setArea");
    // The name maps to a new id and the engine holds one timer, so the old one was cancelled and
    // not just forgotten. Three steps outlast the two-frame delay, and a surviving first timer
    // would have fired too.
    EXPECT_NE(Pockle.Timer.get("setArea"), firstId);
    EXPECT_EQ(engine::runtime().timers().count(), 1u);
    stepFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(TimerLibraryTest, InitStopsTheTimersAnEarlierOwnerLeft) {
    Pockle.Timer.init();
    int fired = 0;
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++fired; }, 0, "setArea");
    Pockle.Timer.init();
    stepFrames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine::runtime().timers().count(), 0u);
}

TEST(TimerLibraryTest, AnOwnersCancelStopsOnlyItsOwnTimer) {
    Pockle.Timer.init();
    int first = 0;
    int second = 0;
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++first; }, 0, "setArea");
    // The id is copied out before the cancel, because the name no longer answers with one
    // afterwards.
    const auto mine = *Pockle.Timer.get("setArea");
    Pockle.Timer.cancel("setArea", mine);
    EXPECT_FALSE(Pockle.Timer.get("setArea"));
    // The name now stands for another owner's timer: cancelling the old id leaves it running.
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++second; }, 1, "setArea");
    // With an id given, cancel acts only if the name still maps to that id. Otherwise an owner
    // cleaning up late would stop its successor's timer.
    Pockle.Timer.cancel("setArea", mine);
    EXPECT_TRUE(Pockle.Timer.get("setArea"));
    stepFrames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Pockle.Timer.cancel();
}

TEST(TimerLibraryTest, GeneratedNamesAreFreshAndStartWithTimer) {
    Pockle.Timer.init();
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        auto name = Pockle.Timer.performWithDelay(kFrame, [](const Json&) {});
        EXPECT_TRUE(name.starts_with("timer")) << name;
        // Skips the five letters of "timer"; the rest must parse as a positive number, and stoll
        // throws if there are no digits.
        EXPECT_GT(std::stoll(name.substr(5)), 0);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(Pockle.Timer.count(), 20u);
    Pockle.Timer.cancel();
}

TEST(TimerLibraryTest, ATakenGeneratedNameIsDrawnAgain) {
    std::srand(7);
    auto first = pockle::generateFreeName("timer", [](const std::string&) { return false; });
    // Reseeding makes the second call draw the same candidate as the first. The predicate reports
    // that one as taken, so a second draw follows and the predicate is asked exactly twice.
    std::srand(7);
    int asked = 0;
    auto second = pockle::generateFreeName("timer", [&](const std::string& n) {
        ++asked;
        return n == first;
    });
    EXPECT_NE(second, first);
    EXPECT_EQ(asked, 2);
}

TEST(TimerLibraryTest, AFinishedTimerStaysRegisteredUntilCancelled) {
    Pockle.Timer.init();
    int fired = 0;
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++fired; }, 1, "once");
    stepFrames(2);
    EXPECT_EQ(fired, 1);
    ASSERT_TRUE(Pockle.Timer.get("once").has_value());
    // The entry outlives the timer: the name still gives an id, but the engine no longer runs it.
    // Code that needs to know whether a timer is running must ask the engine, not the registry.
    EXPECT_FALSE(engine::runtime().timers().isActive(*Pockle.Timer.get("once")));
    Pockle.Timer.cancel("once");
    EXPECT_FALSE(Pockle.Timer.get("once").has_value());
    Pockle.Timer.cancel("once");  // no longer registered: nothing
    Pockle.Timer.cancel("never");
}

TEST(TimerLibraryTest, PauseAndResumeByNameAndAll) {
    Pockle.Timer.init();
    int a = 0;
    int b = 0;
    Pockle.Timer.performWithDelay(
        3 * kFrame, [&](const Json&) { ++a; }, 1, "a");
    Pockle.Timer.performWithDelay(
        3 * kFrame, [&](const Json&) { ++b; }, 1, "b");
    // Paused before any frame has passed, "a" keeps its full three-frame delay. The first three
    // steps fire only "b", and after the resume "a" needs three more.
    Pockle.Timer.pause("a");
    Pockle.Timer.pause("unknown");  // does not pause everything
    stepFrames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Pockle.Timer.resume("a");
    stepFrames(3);
    EXPECT_EQ(a, 1);

    // Both names still belong to finished timers here, and reusing them replaces those entries, so
    // the count below is 2 and not 4.
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++a; }, 0, "a");
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++b; }, 0, "b");
    Pockle.Timer.pause();
    stepFrames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Pockle.Timer.count(), 2u);
    Pockle.Timer.resume("unknown");
    stepFrames(1);
    // Resuming an unknown name must not fall back to resuming everything, so both counters are
    // still at 1.
    EXPECT_EQ(a + b, 2);
    Pockle.Timer.resume();
    stepFrames(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    Pockle.Timer.cancel();
}

TEST(TimerLibraryTest, CancelWithoutANameStopsEveryNamedTimer) {
    Pockle.Timer.init();
    int fired = 0;
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++fired; }, 0, "stage-x");
    // This timer gets a generated name, which the cancel without a name must reach as well.
    Pockle.Timer.performWithDelay(
        kFrame, [&](const Json&) { ++fired; }, 0);
    Pockle.Timer.cancel();
    EXPECT_EQ(Pockle.Timer.count(), 0u);
    stepFrames(3);
    EXPECT_EQ(fired, 0);
}

TEST(TimerLibraryTest, ANameCanBeReusedFromItsOwnListener) {
    Pockle.Timer.init();
    int fired = 0;
    // The listener refers to itself by reference, so it needs a named std::function that outlives
    // the timers.
    std::function<void(const Json&)> again = [&](const Json&) {
        // Scheduling "loop" here replaces the entry of the very timer whose listener is running,
        // which must not disturb the call in progress. The chain ends at the third firing, and the
        // last finished timer stays registered, which explains the count of 1.
        if (++fired < 3) Pockle.Timer.performWithDelay(kFrame, again, 1, "loop");
    };
    Pockle.Timer.performWithDelay(kFrame, again, 1, "loop");
    stepFrames(6);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(Pockle.Timer.count(), 1u);
}

TEST(TimerLibraryTest, IterationsWithinFrameFlagReachesTheRuntimeTimers) {
    EXPECT_FALSE(Pockle.Timer.areInteratonsWithinFrameAllowed());
    // The setter must reach the engine's timers, which do the iterating; a flag kept only in the
    // library would change nothing.
    Pockle.Timer.allowInteratonsWithinFrame(true);
    EXPECT_TRUE(Pockle.Timer.areInteratonsWithinFrameAllowed());
    EXPECT_TRUE(engine::runtime().timers().allowIterationsWithinFrame());
}
