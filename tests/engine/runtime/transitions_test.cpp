/*
 * Checks the easing curves on their own, then transitions that move properties of a target as the
 * shared runtime is stepped, and last the reading of parameters from JSON. A transition reads its
 * start value through the target's get, works out a value for each frame from the time passed and
 * the curve, and writes it back with set. Durations are mostly whole numbers of frames, so
 * expected values are simple fractions of the way. Transitions live in the shared runtime, so
 * tests that stop half way cancel what they leave running.
 */
#include "engine/runtime/transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/easing.h"
#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

namespace {

// A target with a few numeric properties and one text property.
class Box : public engine::PropertyTarget {
  public:
    // std::less<> lets find take a string_view without building a string first.
    std::map<std::string, Json, std::less<>> props{{"x", 0.0}, {"y", 0.0}, {"alpha", 1.0}, {"text", "hi"}};
    bool hasProperty(std::string_view name) const override { return props.find(name) != props.end(); }
    // An unknown name gives a null Json, which is not a number.
    Json get(std::string_view name) const override {
        auto it = props.find(name);
        return it == props.end() ? Json() : it->second;
    }
    // Refuses unknown names and any switch between text and non-text, so a write can neither add a
    // property nor change its kind.
    bool set(std::string_view name, const Json& value) override {
        auto it = props.find(name);
        if (it == props.end() || it->second.is_string() != value.is_string()) return false;
        it->second = value;
        return true;
    }
    // Throws for a missing name or a text value, so a wrong name in a test fails instead of
    // reading as zero.
    double num(const std::string& name) const { return props.at(name).get<double>(); }
};

constexpr double kFrame = engine::Runtime::kFrameMs;

engine::Transitions& transitions() {
    return engine::runtime().transitions();
}

// Leaves tag, delay and callbacks at their defaults; tests that need them set them on the result.
// An empty easing is passed on as it is.
engine::TransitionParams params(double time, std::vector<std::pair<std::string, double>> values,
                                std::string easing = {}) {
    engine::TransitionParams p;
    p.time = time;
    p.values = std::move(values);
    p.easing = std::move(easing);
    return p;
}

}  // namespace

TEST(EasingTest, EveryNamedCurveStartsAtZeroAndEndsAtOne) {
    const char* kinds[] = {"Quad", "Cubic", "Quart", "Quint",   "Sine",
                           "Expo", "Circ",  "Back",  "Elastic", "Bounce"};
    std::vector<std::string> names{"linear"};
    // Ten kinds in three forms, plus linear, make 31 names.
    for (const char* k : kinds)
        for (const char* form : {"in", "out", "inOut"}) names.push_back(std::string(form) + k);
    for (const auto& name : names) {
        auto f = engine::easing::byName(name);
        ASSERT_NE(f, nullptr) << name;
        // Compared exactly, not nearly: a curve that ended at 0.9999 would leave a property just
        // short of its end value.
        EXPECT_EQ(f(0.0), 0.0) << name;
        EXPECT_EQ(f(1.0), 1.0) << name;
        // The prefix is optional and leads to the very same function.
        EXPECT_EQ(engine::easing::byName("easing." + name), f) << name;
    }
}

TEST(EasingTest, MidpointsOfSomeCurves) {
    struct Case {
        const char* name;
        double t;
        double expected;
    } cases[] = {
        {"linear", 0.25, 0.25},     {"inQuad", 0.5, 0.25},        {"outQuad", 0.5, 0.75},
        {"inOutQuad", 0.25, 0.125}, {"inOutQuad", 0.5, 0.5},      {"inCubic", 0.5, 0.125},
        {"outCubic", 0.5, 0.875},   {"inOutSine", 0.5, 0.5},      {"inSine", 0.5, 1 - std::cos(M_PI / 4)},
        {"inExpo", 0.5, 1.0 / 32},  {"outBounce", 0.5, 0.765625}, {"inOutCubic", 0.75, 0.9375},
    };
    // The values follow from the formulas: inQuad at 0.5 is 0.5 * 0.5 = 0.25, inExpo is 2 to the
    // power of 10 * (0.5 - 1), or 1/32, and inOutCubic at 0.75 is 1 - 4 * 0.25 cubed = 0.9375.
    for (const auto& c : cases) {
        auto f = engine::easing::byName(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_NEAR(f(c.t), c.expected, 1e-9) << c.name << " at " << c.t;
    }
}

TEST(EasingTest, BackOvershootsBelowZeroAndUnknownNamesAreRefused) {
    // Back curves leave the range from 0 to 1 on the way, so code that uses a curve must not count
    // on values staying inside it.
    EXPECT_LT(engine::easing::byName("inBack")(0.2), 0.0);
    EXPECT_GT(engine::easing::byName("outBack")(0.8), 1.0);
    EXPECT_EQ(engine::easing::byName("wobble"), nullptr);
    // The prefix alone leaves an empty name, which is refused like an unknown one.
    EXPECT_EQ(engine::easing::byName("easing."), nullptr);
}

TEST(TransitionsTest, ToMovesLinearlyFrameByFrameAndEndsExactly) {
    auto box = std::make_shared<Box>();
    box->props["x"] = 10.0;
    bool completed = false;
    auto p = params(6 * kFrame, {{"x", 70.0}, {"alpha", 0.0}});
    p.onComplete = [&] { completed = true; };
    auto id = transitions().to(box, p);
    // Zero is the id that means no transition was started.
    ASSERT_NE(id, 0u);
    stepFrames(3);
    // Half of the six frames: x is 10 + 60 / 2 = 40 and alpha is 1 - 1 / 2 = 0.5.
    EXPECT_NEAR(box->num("x"), 40.0, 1e-9);
    EXPECT_NEAR(box->num("alpha"), 0.5, 1e-9);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(transitions().isActive(id));
    stepFrames(3);
    // The last frame must land on the given end value itself, hence the exact comparison here and
    // the near one half way.
    EXPECT_EQ(box->num("x"), 70.0);
    EXPECT_EQ(box->num("alpha"), 0.0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(transitions().isActive(id));
    EXPECT_EQ(transitions().count(), 0u);
}

TEST(TransitionsTest, EasedEndValuesAreExactForEveryCurve) {
    std::vector<std::shared_ptr<Box>> boxes;
    const char* names[] = {"inQuad", "outElastic", "inOutBack", "outBounce", "inOutExpo", "easing.inOutCirc"};
    for (const char* name : names) {
        // The list keeps the boxes alive; a target nobody else owns would end its transition
        // early.
        boxes.push_back(std::make_shared<Box>());
        transitions().to(boxes.back(), params(7 * kFrame, {{"x", 0.3}, {"y", -123.456}}, name));
    }
    stepFrames(7);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Neither 0.3 nor -123.456 has an exact binary form, so any rounding left in the last
        // frame would show here.
        EXPECT_EQ(boxes[i]->num("x"), 0.3) << names[i];
        EXPECT_EQ(boxes[i]->num("y"), -123.456) << names[i];
    }
}

TEST(TransitionsTest, EasingShapesTheMidpoint) {
    auto quad = std::make_shared<Box>();
    auto outQuad = std::make_shared<Box>();
    transitions().to(quad, params(6 * kFrame, {{"x", 100.0}}, "inQuad"));
    transitions().to(outQuad, params(6 * kFrame, {{"x", 100.0}}, "easing.outQuad"));
    stepFrames(3);
    // At half time inQuad has covered 0.25 of the way and outQuad 0.75.
    EXPECT_NEAR(quad->num("x"), 25.0, 1e-6);
    EXPECT_NEAR(outQuad->num("x"), 75.0, 1e-6);
    transitions().cancelAll();
}

TEST(TransitionsTest, UnknownEasingFallsBackToLinearWithOneLine) {
    // Must exist before the transition is made, because the line is printed then and not at the
    // first frame.
    testing_support::PrintCapture out;
    auto box = std::make_shared<Box>();
    transitions().to(box, params(4 * kFrame, {{"x", 100.0}}, "wobbly"));
    EXPECT_EQ(out.lines().size(), 1u);
    EXPECT_TRUE(out.contains("wobbly"));
    stepFrames(1);
    // One frame of four on a straight line gives 25, so the transition still runs after the
    // complaint.
    EXPECT_NEAR(box->num("x"), 25.0, 1e-9);
    transitions().cancelAll();
}

TEST(TransitionsTest, FromSetsStartValuesAtOnceAndReturnsToTheOriginal) {
    auto box = std::make_shared<Box>();
    box->props["y"] = 50.0;
    transitions().from(box, params(4 * kFrame, {{"y", 250.0}}));
    // Checked before any step: the given value is written when the transition is made, and the old
    // 50 becomes the end.
    EXPECT_EQ(box->num("y"), 250.0);
    stepFrames(2);
    // Half way back from 250 to 50.
    EXPECT_NEAR(box->num("y"), 150.0, 1e-9);
    stepFrames(2);
    EXPECT_EQ(box->num("y"), 50.0);
}

TEST(TransitionsTest, DelayHoldsTheStartAndOnStartComesOnce) {
    auto box = std::make_shared<Box>();
    int started = 0;
    auto p = params(2 * kFrame, {{"x", 10.0}});
    p.delay = 3 * kFrame;
    p.onStart = [&] { ++started; };
    transitions().to(box, p);
    stepFrames(2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(box->num("x"), 0.0);
    // The start value is read when the delay ends, not when the transition was made.
    box->props["x"] = 4.0;
    // The third frame ends the delay: onStart runs, and x still shows its start value because no
    // running time has passed. One frame later it is 4 + (10 - 4) / 2 = 7.
    stepFrames(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(box->num("x"), 4.0);
    stepFrames(1);
    EXPECT_NEAR(box->num("x"), 7.0, 1e-9);
    stepFrames(1);
    EXPECT_EQ(box->num("x"), 10.0);
    EXPECT_EQ(started, 1);
}

TEST(TransitionsTest, ZeroTimeJumpsToTheEndAtTheNextFrame) {
    auto box = std::make_shared<Box>();
    bool completed = false;
    auto p = params(0, {{"x", 9.0}});
    p.onComplete = [&] { completed = true; };
    transitions().to(box, p);
    // Even without a duration nothing is written at creation; the end value and onComplete both
    // come with the next step.
    EXPECT_EQ(box->num("x"), 0.0);
    stepFrames(1);
    EXPECT_EQ(box->num("x"), 9.0);
    EXPECT_TRUE(completed);
}

TEST(TransitionsTest, UnknownAndNonNumericPropertiesAreSkipped) {
    auto box = std::make_shared<Box>();
    // Text is not a number and the missing name does not exist, yet neither stops x from moving in
    // the same transition.
    transitions().to(box, params(2 * kFrame, {{"text", 5.0}, {"missing", 1.0}, {"x", 2.0}}));
    stepFrames(2);
    EXPECT_EQ(box->props["text"], "hi");
    // Skipping must not create the property either.
    EXPECT_FALSE(box->hasProperty("missing"));
    EXPECT_EQ(box->num("x"), 2.0);
}

TEST(TransitionsTest, PauseStopsTheClockAndResumeGoesOnFromThere) {
    auto box = std::make_shared<Box>();
    auto id = transitions().to(box, params(4 * kFrame, {{"x", 100.0}}));
    stepFrames(1);
    // Pausing a paused transition answers false, and so does resuming a running one.
    EXPECT_TRUE(transitions().pause(id));
    EXPECT_FALSE(transitions().pause(id));
    EXPECT_TRUE(transitions().isPaused(id));
    stepFrames(10);
    // Ten frames would have finished the four-frame move; paused, it stays at one quarter.
    EXPECT_NEAR(box->num("x"), 25.0, 1e-9);
    EXPECT_TRUE(transitions().resume(id));
    EXPECT_FALSE(transitions().resume(id));
    stepFrames(1);
    // Only the second frame of running time, so half way: the paused frames are not made up for.
    EXPECT_NEAR(box->num("x"), 50.0, 1e-9);
    stepFrames(2);
    EXPECT_EQ(box->num("x"), 100.0);
}

TEST(TransitionsTest, PauseResumeAndCancelByTagTargetAndAll) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    auto pa = params(4 * kFrame, {{"x", 100.0}});
    pa.tag = "hud";
    auto a1 = transitions().to(a, pa);
    // Left without a tag, so that target a has one transition the tag finds and one it does not.
    auto a2 = transitions().to(a, params(4 * kFrame, {{"y", 100.0}}));
    auto pb = params(4 * kFrame, {{"x", 100.0}});
    pb.tag = "hud";
    auto b1 = transitions().to(b, pb);

    // A tag reaches across targets: it takes a1 and b1 but not a2.
    EXPECT_EQ(transitions().pauseTag("hud"), 2u);
    EXPECT_TRUE(transitions().isPaused(a1));
    EXPECT_FALSE(transitions().isPaused(a2));
    EXPECT_TRUE(transitions().isPaused(b1));
    EXPECT_EQ(transitions().resumeTag("hud"), 2u);
    EXPECT_EQ(transitions().pauseTag("nothing"), 0u);

    // A target reaches across tags: it takes a1 and a2 and leaves b1 running.
    EXPECT_EQ(transitions().pauseTarget(a), 2u);
    EXPECT_FALSE(transitions().isPaused(b1));
    EXPECT_EQ(transitions().resumeTarget(a), 2u);

    transitions().pauseAll();
    EXPECT_TRUE(transitions().isPaused(a1) && transitions().isPaused(a2) && transitions().isPaused(b1));
    transitions().resumeAll();
    EXPECT_FALSE(transitions().isPaused(a1) || transitions().isPaused(a2) || transitions().isPaused(b1));

    EXPECT_EQ(transitions().cancelTarget(b), 1u);
    EXPECT_FALSE(transitions().isActive(b1));
    // Just one is left with this tag, since b1 went with its target.
    EXPECT_EQ(transitions().cancelTag("hud"), 1u);
    EXPECT_FALSE(transitions().isActive(a1));
    EXPECT_TRUE(transitions().isActive(a2));
    transitions().cancelAll();
    EXPECT_EQ(transitions().count(), 0u);
    stepFrames(5);
    // No frame ran before the cancels, so the values never left their start.
    EXPECT_EQ(a->num("x"), 0.0);
    EXPECT_EQ(b->num("x"), 0.0);
}

TEST(TransitionsTest, CancelCallsOnCancelOnceAndNeverOnComplete) {
    auto box = std::make_shared<Box>();
    int cancelled = 0;
    int completed = 0;
    auto p = params(3 * kFrame, {{"x", 30.0}});
    p.onCancel = [&] { ++cancelled; };
    p.onComplete = [&] { ++completed; };
    auto id = transitions().to(box, p);
    stepFrames(1);
    EXPECT_TRUE(transitions().cancel(id));
    // The id is spent after the first cancel, which is why onCancel runs once.
    EXPECT_FALSE(transitions().cancel(id));
    stepFrames(5);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(completed, 0);
    // Cancelling leaves the property where it was, here one frame of three on the way to 30; it
    // neither jumps to the end nor goes back.
    EXPECT_NEAR(box->num("x"), 10.0, 1e-9);
}

TEST(TransitionsTest, CancellingInsideOnCompleteIsSafe) {
    auto box = std::make_shared<Box>();
    auto other = std::make_shared<Box>();
    engine::TransitionId self = 0;
    engine::TransitionId next = 0;
    auto otherId = transitions().to(other, params(10 * kFrame, {{"x", 100.0}}));
    auto p = params(2 * kFrame, {{"x", 1.0}});
    p.onComplete = [&] {
        // its own (already finished), another running one, and everything else
        EXPECT_FALSE(transitions().cancel(self));
        EXPECT_TRUE(transitions().cancel(otherId));
        // Made only for the cancelAll below to remove; its id is overwritten right after.
        next = transitions().to(box, params(2 * kFrame, {{"y", 8.0}}));
        transitions().cancelAll();
        // Made after cancelAll, so it must survive although the frame that runs this callback is
        // not over yet.
        next = transitions().to(box, params(2 * kFrame, {{"y", 8.0}}));
    };
    self = transitions().to(box, p);
    stepFrames(2);
    EXPECT_EQ(box->num("x"), 1.0);
    EXPECT_FALSE(transitions().isActive(otherId));
    EXPECT_TRUE(transitions().isActive(next));
    EXPECT_EQ(transitions().count(), 1u);
    // It began in frame 2 and lasts two frames, so it ends in frame 4.
    stepFrames(2);
    EXPECT_EQ(box->num("y"), 8.0);
}

TEST(TransitionsTest, TwoCompletingInOneFrameMayCancelEachOther) {
    auto box = std::make_shared<Box>();
    int completions = 0;
    engine::TransitionId first = 0;
    engine::TransitionId second = 0;
    auto p1 = params(kFrame, {{"x", 1.0}});
    p1.onComplete = [&] {
        ++completions;
        transitions().cancel(second);
    };
    auto p2 = params(kFrame, {{"y", 1.0}});
    p2.onComplete = [&] {
        ++completions;
        transitions().cancel(first);
    };
    first = transitions().to(box, p1);
    second = transitions().to(box, p2);
    stepFrames(1);
    // The first callback cancels the second transition while that one is also due, so the second
    // callback never runs.
    EXPECT_EQ(completions, 1);
    // The second end value was not written either: each transition writes its values and calls
    // back before the next one has its turn.
    EXPECT_EQ(box->num("y"), 0.0);
}

TEST(TransitionsTest, ATargetThatIsGoneEndsQuietly) {
    auto box = std::make_shared<Box>();
    int callbacks = 0;
    auto p = params(4 * kFrame, {{"x", 10.0}});
    p.onComplete = [&] { ++callbacks; };
    p.onCancel = [&] { ++callbacks; };
    auto id = transitions().to(box, p);
    stepFrames(1);
    // Drops the last owner. The transition does not keep its target alive and finds it gone in the
    // next step.
    box.reset();
    stepFrames(1);
    EXPECT_FALSE(transitions().isActive(id));
    stepFrames(5);
    // An end for lack of a target is neither a completion nor a cancel, so no callback runs.
    EXPECT_EQ(callbacks, 0);
}

TEST(TransitionsTest, ANullTargetStartsNothing) {
    testing_support::PrintCapture out;
    // Refused at once with id 0 and one printed line; nothing is added to the list.
    EXPECT_EQ(transitions().to(nullptr, params(100, {{"x", 1.0}})), 0u);
    EXPECT_EQ(transitions().count(), 0u);
    EXPECT_EQ(out.lines().size(), 1u);
}

TEST(TransitionsTest, StartedDuringAFrameStartsAtThatFramesTime) {
    auto box = std::make_shared<Box>();
    // Made in the frame's own work, before the transitions advance.
    engine::runtime().timers().performWithDelay(0, [&](const Json&) {
        transitions().to(box, params(2 * kFrame, {{"x", 10.0}}));
    });
    stepFrames(1);
    // Timers run before transitions in a frame, so this one is advanced in the frame that made it,
    // but with no time passed. Counted from the frame before, x would already be 5.
    EXPECT_EQ(box->num("x"), 0.0);
    stepFrames(1);
    EXPECT_NEAR(box->num("x"), 5.0, 1e-9);
    transitions().cancelAll();
}

TEST(TransitionParamsTest, FromJsonSplitsSettingsFromProperties) {
    auto p = engine::TransitionParams::fromJson(
        Json::parse(R"({"time": 250, "delay": 50, "transition": "easing.outQuad", "tag": "fade",
                        "alpha": 0, "x": 12.5, "name": "ignored"})"));
    EXPECT_EQ(p.time, 250);
    EXPECT_EQ(p.delay, 50);
    EXPECT_EQ(p.easing, "easing.outQuad");
    EXPECT_EQ(p.tag, "fade");
    ASSERT_EQ(p.values.size(), 2u);
    // Numbers under names that are not settings become properties. The text under "name" is
    // dropped, which leaves two.
    EXPECT_EQ(p.values[0], (std::pair<std::string, double>{"alpha", 0}));
    EXPECT_EQ(p.values[1], (std::pair<std::string, double>{"x", 12.5}));
    // A Json that is not an object gives parameters without properties instead of throwing.
    auto empty = engine::TransitionParams::fromJson(Json("nonsense"));
    EXPECT_TRUE(empty.values.empty());
}
