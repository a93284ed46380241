/*
 * Checks when a snapshot draws its content again and when it keeps the picture it already has, by
 * reading single pixels back from captures. A custom effect whose grey level follows the runtime
 * clock makes the age of a picture readable: a level that matches the present time was just drawn,
 * an unchanged one is cached. One fixture brings a ready snapshot for the redraw cases, the other
 * leaves each test to build its own for effects, child positions, hits, captures, large sizes and
 * blur reach. Both reset the shared display afterwards, so objects and background do not leak into
 * the next test.
 */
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
    // The flag is the only difference between the two variants. The shader reads the clock either
    // way, so a test that passes false shows that the flag, not the shader text, decides about
    // redrawing. The name given here is reached as "filter.custom.clock". The ASSERT below ends
    // only this helper, not the test that called it.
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

// Repeats the shader's formula on the CPU: at 500 ms, 0.5 * 0.5 gives 0.25, so level 64. It reads
// the clock when called, so compare it with a capture before stepping further frames.
int expectedGrey() {
    double g = std::fmod(engine::runtime().timeMs() / 1000.0 * 0.5, 1.0);
    return static_cast<int>(std::lround(g * 255));
}

// Holds a 40 by 40 snapshot centred on (30, 30). It therefore covers 10 to 50 on both axes,
// exactly the area captured below, and pixel (20, 20) of that capture is its centre. The GL
// context is declared before the snapshot, so it is destroyed after it.
class SnapshotRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        Display::current().setBackgroundColour({0, 0, 0, 1});
        snap = newSnapshot(nullptr, 40, 40);
        snap->x = 30;
        snap->y = 30;
    }
    void TearDown() override { Display::current().reset(); }
    int greyAtCentre() {
        auto t = Display::current().captureBoundsTexture(Bounds::of(10, 10, 50, 50));
        EXPECT_NE(t, nullptr);
        // EXPECT does not stop the function, so a missing capture returns -1, which no colour
        // level can equal.
        return t ? pixelAt(*t, 20, 20)[0] : -1;
    }
    testing_support::GlContext gl{569, 320};
    std::shared_ptr<Snapshot> snap;
};

}  // namespace

// Where the effect sits inside the snapshot's group.
struct Placement {
    // Also becomes the suffix of the generated test's name, where GoogleTest accepts only letters,
    // digits and underscores.
    const char* name;
    // Returns a plain pointer into the snapshot's tree. The lambdas drop their own shared pointer
    // at once, so the parent is what keeps a new group or nested snapshot alive.
    std::function<Group*(Snapshot&)> holder;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages.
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
    // The level climbs 255 in two seconds, so a gap above 60 needs about 0.47 seconds of runtime
    // between the captures. A picture kept from the first capture would give 0.
    EXPECT_GT(std::abs(later - first), 60) << "the effect moved on inside the snapshot";
}

// The three depths make sure time-driven content is found through plain groups and through a
// further snapshot, not just among direct children.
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
    // The result is not needed: this capture makes the snapshot draw and keep the red square.
    greyAtCentre();
    plain->setFillColor({0, 1, 0, 1});  // not shown until invalidated, as for any content
    // The helper reads the red channel, so a redraw with the green fill would give 0 here.
    EXPECT_EQ(greyAtCentre(), 255) << "still the red drawn first";
}

TEST_F(SnapshotRedraw, ZeroSizeSaysSoOnceAndDrawsNothingUntilSized) {
    struct Case {
        double w, h;
    } cases[] = {{0, 0}, {0, 40}, {40, 0}};
    for (const auto& c : cases) {
        // Clears the snapshot of the case before, which was given a size at the end and would
        // otherwise show red at the same pixel.
        Display::current().reset();
        Display::current().setBackgroundColour({0, 0, 0, 1});
        auto empty = newSnapshot(nullptr, c.w, c.h);
        empty->x = 30;
        empty->y = 30;
        auto r = newRect(empty->group().get(), 0, 0, 20, 20);
        r->setFillColor({1, 0, 0, 1});
        // Starts after the objects are built, so only lines printed while drawing count. The loop
        // draws six times, three renders and three captures, yet one line is expected.
        testing_support::PrintCapture capture;
        for (int i = 0; i < 3; ++i) {
            Display::current().render();
            EXPECT_EQ(greyAtCentre(), 0) << c.w << " by " << c.h;
        }
        EXPECT_EQ(capture.lines().size(), 1u) << c.w << " by " << c.h;
        EXPECT_TRUE(capture.contains("Render error:"));
        // No invalidate() follows: the new size alone must bring the content up.
        empty->setSize(40, 40);
        EXPECT_EQ(greyAtCentre(), 255) << "drawn once it has a size";
    }
}

namespace {

class SnapshotWithEffect : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        Display::current().setBackgroundColour({0, 0, 0, 1});
    }
    void TearDown() override { Display::current().reset(); }
    testing_support::GlContext gl{569, 320};
};

}  // namespace

// The stage of a room in a colour mode or blurred is such a snapshot: it must follow invalidate().
TEST_F(SnapshotWithEffect, RedrawsAfterInvalidateWithAnEffectThatIsNotTimeDriven) {
    for (const char* effect : {"filter.grayscale", "filter.sepia", "filter.blurGaussian"}) {
        auto snap = newSnapshot(nullptr, 60, 60);
        snap->x = 40;
        snap->y = 40;
        ASSERT_TRUE(snap->setEffect(effect));
        auto r = newRect(snap->group().get(), 0, 0, 60, 60);
        r->setFillColor({0, 0, 0, 1});
        auto level = [&] {
            // The snapshot covers 10 to 70, so this area lies well inside it and the pixel read is
            // its centre, away from the edges that a blur softens.
            auto t = Display::current().captureBoundsTexture(Bounds::of(20, 20, 60, 60));
            EXPECT_NE(t, nullptr);
            return t ? pixelAt(*t, 20, 20)[1] : -1;
        };
        // Several renders give the effect's result time to settle in its cache before the content
        // changes.
        for (int i = 0; i < 3; ++i) Display::current().render();
        EXPECT_LT(level(), 10) << effect << ": black first";
        r->setFillColor({1, 1, 1, 1});
        snap->invalidate();
        Display::current().render();
        EXPECT_GT(level(), 200) << effect << ": white once invalidated";
        r->setFillColor({0, 0, 0, 1});
        Display::current().render();
        EXPECT_GT(level(), 200) << effect << ": kept until invalidated again";
        // The next effect's snapshot takes the same place, so this one has to go first.
        snap->removeSelf();
    }
}

TEST_F(SnapshotWithEffect, AnimatedContentRedrawsUnderACachedEffect) {
    defineClockEffect(true);
    auto snap = newSnapshot(nullptr, 40, 40);
    snap->x = 30;
    snap->y = 30;
    ASSERT_TRUE(snap->setEffect("filter.grayscale"));
    // Two results could go stale here, the snapshot's content and the grayscale made from it.
    // Grayscale leaves a grey as it is, so the clock's level can be compared directly.
    ASSERT_TRUE(newRect(snap->group().get(), 0, 0, 40, 40)->setEffect("filter.custom.clock"));
    auto grey = [] {
        auto t = Display::current().captureBoundsTexture(Bounds::of(10, 10, 50, 50));
        return t ? pixelAt(*t, 20, 20)[0] : -1;
    };
    testing_support::stepFrames(12);
    Display::current().render();
    int first = grey();
    testing_support::stepFrames(30);
    Display::current().render();
    EXPECT_NEAR(grey(), expectedGrey(), 2);
    EXPECT_GT(std::abs(grey() - first), 60);
    engine::render::EffectRegistry::instance().clear();
}

// Positions inside the group go through the snapshot's own place, scale and anchor.
TEST_F(SnapshotWithEffect, ChildPositionsGoThroughTheSnapshot) {
    // The child sits at (10, 0) in the group. At scale 2 its offset doubles, 100 + 10 * 2 = 120.
    // Anchored top left, the 60 by 40 snapshot's centre moves to (130, 70), which puts the child
    // at (140, 70). With y pointing down, a clockwise quarter turn takes (10, 0) to (0, 10), hence
    // (100, 60).
    struct Case {
        double anchorX, anchorY, scale, rotation;
        double expectX, expectY;  // content position of the child's origin
    } cases[] = {
        {0.5, 0.5, 1, 0, 110, 50},             // the group's origin is the snapshot's centre
        {0.5, 0.5, 2, 0, 120, 50},             // scaled about the snapshot's position
        {0, 0, 1, 0, 100 + 30 + 10, 50 + 20},  // anchored at the top left: the centre moves
        {0.5, 0.5, 1, 90, 100, 60},            // turned clockwise a quarter
    };
    for (const auto& c : cases) {
        auto snap = newSnapshot(nullptr, 60, 40);
        snap->x = 100;
        snap->y = 50;
        snap->anchorX = c.anchorX;
        snap->anchorY = c.anchorY;
        snap->xScale = snap->yScale = c.scale;
        snap->rotation = c.rotation;
        auto child = newRect(snap->group().get(), 10, 0, 4, 4);
        Point p = child->localToContent(0, 0);
        EXPECT_NEAR(p.x, c.expectX, 1e-9) << c.anchorX << " " << c.scale << " " << c.rotation;
        EXPECT_NEAR(p.y, c.expectY, 1e-9) << c.anchorX << " " << c.scale << " " << c.rotation;
        // The way back must undo the same place, scale, anchor and rotation, or touches would land
        // elsewhere than the drawing.
        Point back = child->contentToLocal(c.expectX, c.expectY);
        EXPECT_NEAR(back.x, 0, 1e-9);
        EXPECT_NEAR(back.y, 0, 1e-9);
        EXPECT_TRUE(child->containsContentPoint(c.expectX, c.expectY)) << "hit where it is drawn";
        EXPECT_FALSE(child->containsContentPoint(10, 0)) << "not where the group would be alone";
        Bounds b = child->contentBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, c.expectX, 1e-9);
        snap->removeSelf();
    }
}

TEST_F(SnapshotWithEffect, HiddenSnapshotHidesItsChildrenFromHits) {
    auto snap = newSnapshot(nullptr, 60, 40);
    auto child = newRect(snap->group().get(), 0, 0, 4, 4);
    EXPECT_TRUE(child->receivesHits());
    // Only the snapshot is hidden. The child's own flag stays set, so the answer has to come from
    // its ancestors.
    snap->isVisible = false;
    EXPECT_FALSE(child->receivesHits());
}

// A capture of one child sits where the child shows on screen and shows it.
TEST_F(SnapshotWithEffect, CaptureOfAChildIsTakenWhereItShows) {
    auto snap = newSnapshot(nullptr, 100, 100);
    snap->x = 200;
    snap->y = 150;
    snap->xScale = snap->yScale = 2;
    auto child = newRect(snap->group().get(), 10, -5, 10, 10);
    child->setFillColor({1, 0, 0, 1});
    auto img = Display::current().capture(*child);
    ASSERT_NE(img, nullptr);
    // Position and size both carry the snapshot's scale: 200 + 10 * 2 = 220, 150 - 5 * 2 = 140,
    // and 10 units become 20.
    EXPECT_NEAR(img->x, 220, 1e-9);
    EXPECT_NEAR(img->y, 140, 1e-9);
    EXPECT_NEAR(img->width(), 20, 1e-9);
    ASSERT_NE(img->fill().texture, nullptr);
    EXPECT_EQ(pixelAt(*img->fill().texture, 10, 10), (std::array<int, 4>{255, 0, 0, 255}));
}

// Targets up to the GPU's own limit keep their full resolution: a capture of all of a snapshot,
// and of an effect's picture, far wider than the screen.
TEST_F(SnapshotWithEffect, LargeTargetsUseTheRenderersLimit) {
    if (gl.renderer().maxTextureSize() < 6000) GTEST_SKIP() << "this GPU allows less";
    auto snap = newSnapshot(nullptr, 6000, 10);
    ASSERT_NE(Display::current().captureObjectTexture(*snap), nullptr);
    ASSERT_NE(snap->texture(), nullptr);
    EXPECT_EQ(snap->texture()->width(), 6000);
    // Centred on 2500, the bar runs from 0 to 5000, so pixel 4995 lies just inside its right end.
    auto grey = newRect(nullptr, 2500, 5, 5000, 10);
    grey->setFillColor({1, 0, 0, 1});
    ASSERT_TRUE(grey->setEffect("filter.grayscale"));
    auto whole = Display::current().captureObjectTexture(*grey);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->width(), 5000);
    const auto far = pixelAt(*whole, 4995, 5);
    // The fill is pure red, so red and green agree only where grayscale has run. The check after
    // it rules out an empty black pixel, where they would agree as well.
    EXPECT_EQ(far[0], far[1]) << "the effect reaches the far end";
    EXPECT_GT(far[0], 40);
}

// A room's layer is twice the screen each way: only what shows of it is drawn and kept, in the
// same place and at the same resolution, and what comes into view later is drawn too.
TEST_F(SnapshotWithEffect, KeepsOnlyWhatShowsOfALargeSnapshot) {
    // The centre lies at 284.5, so the red square spans 74.5 to 94.5 on screen: pixel 84 is inside
    // it and 95 just past its edge. The green one is centred on 684.5, beyond the 569 wide screen.
    auto snap = newSnapshot(nullptr, 569 * 2, 320 * 2);
    snap->x = 569 / 2.0;
    snap->y = 320 / 2.0;
    auto left = newRect(snap->group().get(), -200, 0, 20, 20);
    left->setFillColor({1, 0, 0, 1});
    auto beyond = newRect(snap->group().get(), 400, 0, 20, 20);
    beyond->setFillColor({0, 1, 0, 1});
    Display::current().render();
    ASSERT_NE(snap->texture(), nullptr);
    EXPECT_LE(snap->texture()->width(), 569 + 4);
    EXPECT_LE(snap->texture()->height(), 320 + 4);
    auto screen = Display::current().captureScreenTexture();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(pixelAt(*screen, 569 / 2 - 200, 160), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*screen, 569 / 2 - 189, 160), (std::array<int, 4>{0, 0, 0, 255}));
    // Moved without an invalidate: the part past the old screen edge shows as drawn.
    snap->x -= 300;
    // The shift brings the green square's centre from 684.5 to 384.5, into view, although it lay
    // outside the part kept so far.
    Display::current().render();
    screen = Display::current().captureScreenTexture();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(pixelAt(*screen, 569 / 2 + 100, 160), (std::array<int, 4>{0, 255, 0, 255}));
    snap->removeSelf();
}

// Wider blurs than 64 texels still reach as far as asked.
TEST_F(SnapshotWithEffect, BlurReachesItsWholeSize) {
    // The bar ends at 294 and the pixel read is 366, 72 units further. A size of 60 must leave it
    // black, while 80 and 120 must reach it.
    struct Case {
        double size;
        bool reaches;
    } cases[] = {{60, false}, {80, true}, {120, true}};
    for (const auto& c : cases) {
        auto bar = newRect(nullptr, 284, 160, 20, 20);
        bar->setFillColor({1, 1, 1, 1});
        ASSERT_TRUE(bar->setEffect("filter.blurGaussian"));
        // The large sigma keeps the weights nearly flat, so the blur size alone sets how far light
        // spreads. The vertical pass gets size 0 to leave the horizontal reach on its own.
        bar->set("effect.horizontal", Json{{"blurSize", c.size}, {"sigma", 140}});
        bar->set("effect.vertical", Json{{"blurSize", 0}, {"sigma", 1}});
        auto t = Display::current().captureScreenTexture();
        ASSERT_NE(t, nullptr);
        int far = pixelAt(*t, 284 + 82, 160)[0];  // 72 units beyond the bar's edge
        if (c.reaches)
            EXPECT_GT(far, 2) << "blur size " << c.size;
        else
            EXPECT_EQ(far, 0) << "blur size " << c.size;
        EXPECT_GT(pixelAt(*t, 284, 160)[0], 0);
        bar->removeSelf();
    }
}
