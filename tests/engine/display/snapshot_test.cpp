#include "engine/display/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/render/effect.h"
#include "engine/runtime/runtime.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;
using testing_support::pixelAt;

namespace {

// Grey level fract(time / 2): the colour says when the effect last ran.
void defineClockEffect(bool timeDriven) {
    engine::render::EffectDefinition d;
    d.name = "clock";
    d.timeDriven = timeDriven;
    d.fragment = R"(
        P_COLOR vec4 effect(P_UV vec2 uv) {
            float g = fract(u_time * 0.5);
            return colourScale(vec4(g, g, g, 1.0) * S(uv).a);
        })";
    ASSERT_TRUE(engine::render::EffectRegistry::instance().define(d));
}

int expectedGrey() {
    double g = std::fmod(engine::runtime().timeMs() / 1000.0 * 0.5, 1.0);
    return static_cast<int>(std::lround(g * 255));
}

class SnapshotRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        Display::current().setBackgroundColour({0, 0, 0, 1});
        snap = newSnapshot(nullptr, 40, 40);
        snap->x = 30;
        snap->y = 30;
    }
    int greyAtCentre() {
        auto t = Display::current().captureBoundsTexture(Bounds::of(10, 10, 50, 50));
        EXPECT_NE(t, nullptr);
        return t ? pixelAt(*t, 20, 20)[0] : -1;
    }
    testing_support::GlContext gl{569, 320};
    std::shared_ptr<Snapshot> snap;
};

}  // namespace

// Where the effect sits inside the snapshot's group.
struct Placement {
    const char* name;
    std::function<Group*(Snapshot&)> holder;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class TimeDrivenInSnapshot : public SnapshotRedraw, public ::testing::WithParamInterface<Placement> {};

TEST_P(TimeDrivenInSnapshot, AnimatesWithoutInvalidate) {
    defineClockEffect(true);
    auto r = newRect(GetParam().holder(*snap), 0, 0, 20, 20);
    ASSERT_TRUE(r->setEffect("filter.custom.clock"));
    EXPECT_TRUE(snap->hasTimeDrivenContent());
    testing_support::stepFrames(12);
    int first = greyAtCentre();
    EXPECT_NEAR(first, expectedGrey(), 2);
    testing_support::stepFrames(30);
    int later = greyAtCentre();
    EXPECT_NEAR(later, expectedGrey(), 2);
    EXPECT_GT(std::abs(later - first), 60) << "the effect moved on inside the snapshot";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, TimeDrivenInSnapshot,
    ::testing::Values(Placement{"directChild", [](Snapshot& s) { return s.group().get(); }},
                      Placement{"insideAGroup", [](Snapshot& s) { return newGroup(s.group().get()).get(); }},
                      Placement{
                          "insideANestedSnapshot",
                          [](Snapshot& s) { return newSnapshot(s.group().get(), 30, 30)->group().get(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotRedraw, EffectThatIsNotTimeDrivenStaysCached) {
    defineClockEffect(false);
    auto r = newRect(snap->group().get(), 0, 0, 20, 20);
    ASSERT_TRUE(r->setEffect("filter.custom.clock"));
    EXPECT_FALSE(snap->hasTimeDrivenContent());
    testing_support::stepFrames(12);
    int first = greyAtCentre();
    testing_support::stepFrames(30);
    EXPECT_EQ(greyAtCentre(), first) << "drawn once, kept until invalidated";
}

TEST_F(SnapshotRedraw, HiddenTimeDrivenObjectDoesNotKeepRedrawing) {
    defineClockEffect(true);
    auto animated = newRect(snap->group().get(), -10, 0, 10, 10);
    ASSERT_TRUE(animated->setEffect("filter.custom.clock"));
    animated->isVisible = false;
    auto plain = newRect(snap->group().get(), 0, 0, 20, 20);
    plain->setFillColor({1, 0, 0, 1});
    EXPECT_FALSE(snap->hasTimeDrivenContent());
    greyAtCentre();
    plain->setFillColor({0, 1, 0, 1});  // not shown until invalidated, as for any content
    EXPECT_EQ(greyAtCentre(), 255) << "still the red drawn first";
}

TEST_F(SnapshotRedraw, ZeroSizeSaysSoOnceAndDrawsNothingUntilSized) {
    struct Case {
        double w, h;
    } cases[] = {{0, 0}, {0, 40}, {40, 0}};
    for (const auto& c : cases) {
        Display::current().reset();
        Display::current().setBackgroundColour({0, 0, 0, 1});
        auto empty = newSnapshot(nullptr, c.w, c.h);
        empty->x = 30;
        empty->y = 30;
        auto r = newRect(empty->group().get(), 0, 0, 20, 20);
        r->setFillColor({1, 0, 0, 1});
        testing_support::PrintCapture capture;
        for (int i = 0; i < 3; ++i) {
            Display::current().render();
            EXPECT_EQ(greyAtCentre(), 0) << c.w << " by " << c.h;
        }
        EXPECT_EQ(capture.lines().size(), 1u) << c.w << " by " << c.h;
        EXPECT_TRUE(capture.contains("Render error:"));
        empty->setSize(40, 40);
        EXPECT_EQ(greyAtCentre(), 255) << "drawn once it has a size";
    }
}
