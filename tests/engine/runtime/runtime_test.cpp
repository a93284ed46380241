#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/property_value.h"
#include "tests/support/stepping.h"

using testing_support::stepFrames;

namespace {

constexpr double kFrame = engine::Runtime::kFrameMs;

using testing_support::Value;

// The real clock for one test, the stepped one again after it.
struct RealClock {
    double now = 100000;
    RealClock() {
        engine::runtime().useRealClock([this] { return now; });
    }
    ~RealClock() { engine::runtime().useSteppedClock(); }
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;
};

}  // namespace

TEST(RuntimeClockTest, SteppedByDefaultOneNominalFrameAStep) {
    EXPECT_FALSE(engine::runtime().usesRealClock());
    const double start = engine::runtime().timeMs();
    stepFrames(3);
    EXPECT_NEAR(engine::runtime().timeMs() - start, 3 * kFrame, 1e-9);
}

TEST(RuntimeClockTest, OnTheRealClockASlowFrameMovesTimersAndTransitionsByTheTimeThatPassed) {
    auto& rt = engine::runtime();
    const double start = rt.timeMs();
    RealClock clock;
    EXPECT_TRUE(rt.usesRealClock());
    std::vector<double> fired;
    rt.timers().performWithDelay(40, [&](const Json& e) { fired.push_back(e["time"].get<double>()); });
    auto target = std::make_shared<Value>();
    engine::TransitionParams p;
    p.time = 100;
    p.values = {{"x", 100}};
    const auto transition = rt.transitions().to(target, p);

    clock.now += kFrame;
    rt.step();
    EXPECT_NEAR(rt.timeMs() - start, kFrame, 1e-9);  // goes on from where the clock stood
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(target->x, 100 * kFrame / 100, 1e-6);

    clock.now += 3 * kFrame;  // one slow frame: 66.7 ms in all
    rt.step();
    ASSERT_EQ(fired.size(), 1u);  // 40 ms passed, though only two steps ran
    EXPECT_NEAR(fired[0] - start, 4 * kFrame, 1e-9);
    EXPECT_NEAR(target->x, 100 * 4 * kFrame / 100, 1e-6);

    clock.now -= 500;  // a clock that jumps back does not take the game with it
    rt.step();
    EXPECT_NEAR(rt.timeMs() - start, 4 * kFrame, 1e-9);
    rt.transitions().cancel(transition);
}

TEST(RuntimeClockTest, BackOnTheSteppedClockTimeGoesOnFromWhereItStood) {
    auto& rt = engine::runtime();
    double at = 0;
    {
        RealClock clock;
        clock.now += 250;
        rt.step();
        at = rt.timeMs();
    }
    EXPECT_FALSE(rt.usesRealClock());
    stepFrames(2);
    EXPECT_NEAR(rt.timeMs(), at + 2 * kFrame, 1e-9);
}
