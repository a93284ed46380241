/*
 * Checks that Pockle.Transition names engine transitions and keeps a registry from those names to
 * engine handles. Tests start transitions on a Box, step the runtime and then compare three
 * things: the property value, the registry entry and the handle's state in the engine. These can
 * differ on purpose, because a finished transition keeps its entry, a raw or handle cancel leaves
 * the entry alone, and remove drops the entry while the animation runs on. Each test starts with
 * init, as the library object is shared.
 */
#include "kivo/libs/time/transition_library.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"
#include "tests/support/stepping.h"

using testing_support::stepFrames;

namespace {

// A minimal animation target with properties in a map. An unknown name reads as null, and set
// refuses unknown names and values that are not numbers, so a transition cannot add properties.
// The transparent comparator lets the map be searched by string_view without building a string.
class Box : public engine::PropertyTarget {
  public:
    std::map<std::string, double, std::less<>> props{{"x", 0.0}, {"alpha", 1.0}};
    bool hasProperty(std::string_view name) const override { return props.find(name) != props.end(); }
    Json get(std::string_view name) const override {
        auto it = props.find(name);
        return it == props.end() ? Json() : Json(it->second);
    }
    bool set(std::string_view name, const Json& value) override {
        auto it = props.find(name);
        if (it == props.end() || !value.is_number()) return false;
        it->second = value.get<double>();
        return true;
    }
};

constexpr double kFrame = engine::Runtime::kFrameMs;

// Builds parameters that move x to the given value over a number of frames. The duration is a
// multiple of the frame length, so a test can finish a transition by stepping that many frames.
engine::TransitionParams moveX(double frames, double x, std::string tag = {}) {
    engine::TransitionParams p;
    p.time = frames * kFrame;
    p.values = {{"x", x}};
    p.tag = std::move(tag);
    return p;
}

// Gives the engine's side, where a handle can be checked even after the registry has forgotten its
// name.
engine::Transitions& engineTransitions() {
    return engine::runtime().transitions();
}

}  // namespace

TEST(TransitionLibraryTest, ToWithoutANameGivesAFreshNameAndCountGrows) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    for (std::size_t i = 1; i <= 3; ++i) {
        auto name = Pockle.Transition.to(box, moveX(4, 10));
        EXPECT_TRUE(name.starts_with("transition")) << name;
        EXPECT_EQ(Pockle.Transition.count(), i);
    }
    Pockle.Transition.cancel();
}

TEST(TransitionLibraryTest, ReusingANameCancelsTheRunningOne) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    int cancelled = 0;
    auto first = moveX(4, 100);
    first.onCancel = [&] { ++cancelled; };
    Pockle.Transition.to(box, first, "fadeIn1");
    auto firstId = *Pockle.Transition.get("fadeIn1");
    // Two of four frames leave the first transition halfway, so replacing it is a real cancel and
    // its onCancel runs once. If it kept running, it would pull x toward 100 while the second
    // heads for -10.
    stepFrames(2);
    Pockle.Transition.to(box, moveX(2, -10), "fadeIn1");
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(engineTransitions().isActive(firstId));
    EXPECT_EQ(Pockle.Transition.count(), 1u);
    stepFrames(2);
    EXPECT_EQ(box->props["x"], -10.0);
}

TEST(TransitionLibraryTest, FinishedTransitionsStayRegistered) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    bool done = false;
    auto p = moveX(1, 5);
    // The completion callback cancels the name of the transition that is just finishing, so the
    // registry must allow an entry to go while the engine is still inside that callback. "kept"
    // has no such callback and shows the default: finished, inactive and still registered.
    p.onComplete = [&] {
        done = true;
        // Room scripts forget their animation from its own completion.
        Pockle.Transition.cancel("slide");
    };
    Pockle.Transition.to(box, p, "slide");
    Pockle.Transition.to(box, moveX(1, 5), "kept");
    stepFrames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Pockle.Transition.get("slide").has_value());
    ASSERT_TRUE(Pockle.Transition.get("kept").has_value());
    EXPECT_FALSE(engineTransitions().isActive(*Pockle.Transition.get("kept")));
    EXPECT_EQ(Pockle.Transition.count(), 1u);
}

TEST(TransitionLibraryTest, FromAndUnknownKinds) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    box->props["x"] = 8;
    EXPECT_EQ(Pockle.Transition.from(box, moveX(2, 0), "in"), "in");
    // A from transition jumps to the given value at once and animates back to the value it found:
    // 8 becomes 0 here and is 8 again after two frames.
    EXPECT_EQ(box->props["x"], 0.0);
    // An unknown kind and a null target both answer with an empty name and register nothing, so
    // callers can test the returned name.
    EXPECT_EQ(Pockle.Transition.newTransition(box, moveX(2, 0), "sequence", "bad"), "");
    EXPECT_FALSE(Pockle.Transition.get("bad").has_value());
    EXPECT_EQ(Pockle.Transition.to(nullptr, moveX(2, 0), "none"), "");
    EXPECT_FALSE(Pockle.Transition.get("none").has_value());
    stepFrames(2);
    EXPECT_EQ(box->props["x"], 8.0);
}

TEST(TransitionLibraryTest, PauseAndResumeOfAnUnregisteredNameDoNothing) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    Pockle.Transition.to(box, moveX(4, 100), "fadeIn1");
    auto id = *Pockle.Transition.get("fadeIn1");
    // The chapter card asks for names that do not exist yet every frame.
    Pockle.Transition.pause("fadeOut3");
    // A name that is not registered must do nothing; it must not be taken as a request to pause
    // everything.
    EXPECT_FALSE(engineTransitions().isPaused(id));
    Pockle.Transition.pause("fadeIn1");
    EXPECT_TRUE(engineTransitions().isPaused(id));
    Pockle.Transition.resume("fadeOut3");
    EXPECT_TRUE(engineTransitions().isPaused(id));
    Pockle.Transition.resume("fadeIn1");
    EXPECT_FALSE(engineTransitions().isPaused(id));
    Pockle.Transition.cancel();
}

TEST(TransitionLibraryTest, PauseAndResumeByNameHandleTagAndAll) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    Pockle.Transition.to(box, moveX(4, 100, "card"), "a");
    Pockle.Transition.to(box, moveX(4, 100), "b");
    auto a = *Pockle.Transition.get("a");
    auto b = *Pockle.Transition.get("b");

    // With true as the second argument the text goes to the engine as a tag. "card" is the tag of
    // "a" and not a registered name, so only "a" pauses.
    Pockle.Transition.pause("card", true);
    EXPECT_TRUE(engineTransitions().isPaused(a));
    EXPECT_FALSE(engineTransitions().isPaused(b));
    Pockle.Transition.resume("card", true);
    EXPECT_FALSE(engineTransitions().isPaused(a));

    // A handle from get can be passed in place of a name and affects that one transition.
    Pockle.Transition.pause(b);
    EXPECT_TRUE(engineTransitions().isPaused(b));
    Pockle.Transition.resume(b);
    EXPECT_FALSE(engineTransitions().isPaused(b));

    Pockle.Transition.pause();
    EXPECT_TRUE(engineTransitions().isPaused(a) && engineTransitions().isPaused(b));
    Pockle.Transition.resume();
    EXPECT_FALSE(engineTransitions().isPaused(a) || engineTransitions().isPaused(b));
    Pockle.Transition.cancel();
}

TEST(TransitionLibraryTest, CancelByNameRawHandleAndAll) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    Pockle.Transition.to(box, moveX(4, 100, "card"), "raw");
    auto rawId = *Pockle.Transition.get("raw");
    Pockle.Transition.cancel("card", true);
    EXPECT_FALSE(engineTransitions().isActive(rawId));
    EXPECT_EQ(Pockle.Transition.get("raw"), rawId);  // raw leaves the registry alone

    Pockle.Transition.to(box, moveX(4, 100), "handle");
    auto handleId = *Pockle.Transition.get("handle");
    // Cancelling by handle stops the transition in the engine but, like the raw form, leaves the
    // name registered with a dead handle.
    Pockle.Transition.cancel(handleId);
    EXPECT_FALSE(engineTransitions().isActive(handleId));
    EXPECT_TRUE(Pockle.Transition.get("handle").has_value());

    Pockle.Transition.to(box, moveX(4, 100), "named");
    auto namedId = *Pockle.Transition.get("named");
    Pockle.Transition.cancel("named");
    EXPECT_FALSE(engineTransitions().isActive(namedId));
    EXPECT_FALSE(Pockle.Transition.get("named").has_value());
    // The name is already gone, and cancelling it again is harmless.
    Pockle.Transition.cancel("named");

    Pockle.Transition.to(box, moveX(4, 100), "x1");
    Pockle.Transition.to(box, moveX(4, 100), "x2");
    // "raw" and "handle" are still registered with inactive handles, so cancelling everything must
    // cope with those as well as with the two running transitions.
    Pockle.Transition.cancel();
    EXPECT_EQ(Pockle.Transition.count(), 0u);
    EXPECT_EQ(engineTransitions().count(), 0u);
}

TEST(TransitionLibraryTest, RemoveForgetsWithoutCancelling) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    Pockle.Transition.to(box, moveX(2, 10), "a");
    Pockle.Transition.to(box, moveX(2, 10), "b");
    auto a = *Pockle.Transition.get("a");
    Pockle.Transition.remove("a");
    EXPECT_FALSE(Pockle.Transition.get("a").has_value());
    // The name is forgotten, but the handle saved beforehand shows that the transition still runs.
    // It reaches 10 below, after the registry has been emptied too.
    EXPECT_TRUE(engineTransitions().isActive(a));
    Pockle.Transition.remove();
    EXPECT_EQ(Pockle.Transition.count(), 0u);
    stepFrames(2);
    EXPECT_EQ(box->props["x"], 10.0);
}

TEST(TransitionLibraryTest, DestroyCancelsEveryRegisteredTransition) {
    Pockle.Transition.init();
    auto box = std::make_shared<Box>();
    Pockle.Transition.to(box, moveX(2, 10), "a");
    // No frame has passed since the start, so x stays at 0 only if destroy really cancels. With a
    // mere remove it would reach 10.
    Pockle.Transition.destroy();
    stepFrames(3);
    EXPECT_EQ(box->props["x"], 0.0);
}
