/*
 * Plays the splash from build to destruction in simulated frames and checks which phase events it
 * sends, in what order and at what time. A test calls build() with overrides to the default
 * settings, then steps to a time or until a condition holds, and reads the recorded events through
 * names() and at(), where -1 means not sent yet. Times are in milliseconds. Wendle is one global
 * object, so a test steps it and inspects it directly, and several run on until it is destroyed.
 * Tolerances are given in frames, because a timer or transition can end only on a frame.
 */
#include "kivo/libs/wendle/core.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/libs/wendle/puzzle.h"
#include "tests/kivo/libs/wendle/wendle_fixture.h"

namespace {

using wendle_testing::kFrame;

class WendlePhases : public wendle_testing::WendleTest {
  protected:
    // The packaged list's first puzzle: three rings, outer, centre, middle.
    void solveRings() {
        // Needs an open puzzle. The three taps meet rings 3, 1 and 2, in that order, which is the
        // sequence that completes it.
        tap(centreX() + 50, centreY());
        tap(centreX(), centreY());
        tap(centreX() + 30, centreY());
    }
};

TEST_F(WendlePhases, TheDefaultTimelineSendsEachPhaseOnceAtItsTime) {
    build(Json::object());
    EXPECT_EQ(names(), (std::vector<std::string>{"build/will", "build/did"}));
    EXPECT_TRUE(Wendle.isActive());
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    ASSERT_EQ(names(), allSix());
    EXPECT_EQ(at("build/did"), 0);
    EXPECT_NEAR(at("show/will"), 0, kFrame + 0.01);
    // The margin grows along the timeline because each further stage can end up to a frame late.
    // Measured from "show/will", the splash is fully shown at 1750, starts to hide 1000 later at
    // 2750, and is gone after another 650 at 3400.
    EXPECT_NEAR(at("show/did") - at("show/will"), 1750, 2 * kFrame);
    EXPECT_NEAR(at("hide/will") - at("show/will"), 2750, 3 * kFrame);
    EXPECT_NEAR(at("hide/did") - at("show/will"), 3400, 4 * kFrame);
    EXPECT_FALSE(Wendle.group());
}

TEST_F(WendlePhases, WithoutAnimationEachWillIsFollowedAtOnceByItsDid) {
    build({{"animated", false}, {"delay", 100}, {"duration", 500}});
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    ASSERT_EQ(names(), allSix());
    // Exact equality is intended: with no transition between them, both events carry the same
    // time. The delay of 100 puts the show at 100, and the duration of 500 is counted from there,
    // so the hide falls near 600.
    EXPECT_EQ(at("show/will"), at("show/did"));
    EXPECT_NEAR(at("show/did"), 100, kFrame + 0.01);
    EXPECT_EQ(at("hide/will"), at("hide/did"));
    EXPECT_NEAR(at("hide/did") - at("show/did"), 500, kFrame + 0.01);
}

// The steps then follow the title, which arrives after 500 ms and leaves in 500 ms.
TEST_F(WendlePhases, AnEmptySubtitleStillShowsAndHides) {
    build({{"text", {{"subtitle", Json::array()}}}});
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    ASSERT_EQ(names(), allSix());
    // With the default subtitle these two spans are 1750 and 650, so 500 for both shows that
    // nothing waits for the missing letters.
    EXPECT_NEAR(at("show/did") - at("show/will"), 500, 2 * kFrame);
    EXPECT_NEAR(at("hide/did") - at("hide/will"), 500, 2 * kFrame);
}

TEST_F(WendlePhases, APuzzleOpenedAt1000MsHoldsTheHideUntilItHasFadedOut) {
    build(Json::object());
    stepTo(1000);
    tapLogo();
    ASSERT_NE(Wendle.puzzle(), nullptr);
    EXPECT_TRUE(Wendle.puzzle()->group()->isVisible);
    EXPECT_FALSE(Wendle.art()->logo()->isVisible);
    const double opened = now();
    // Left alone it fails after 2000 ms, fades for 500 and only then does the splash hide.
    stepTo(opened + 1900);
    // This check falls at about 2900, later than the 2750 at which an undisturbed splash would
    // start to hide, so -1 proves that the open puzzle is holding it back. The hide then comes
    // near 3500: opened at 1000, plus 2000 until it fails, plus 500 of fading.
    EXPECT_EQ(at("hide/will"), -1);
    ASSERT_TRUE(stepUntil([&] { return at("hide/will") >= 0; }));
    EXPECT_EQ(Wendle.puzzle()->completed(), false);
    EXPECT_NEAR(at("hide/will") - opened, 2500, 3 * kFrame);
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    EXPECT_EQ(names(), allSix());
}

TEST_F(WendlePhases, APuzzleEndingBeforeShowDidHidesOnlyAfterIt) {
    build(Json::object());
    stepTo(600);
    tapLogo();
    ASSERT_NE(Wendle.puzzle(), nullptr);
    solveRings();
    ASSERT_EQ(Wendle.puzzle()->completed(), true);
    // Solved just after 600, the puzzle has faded by about 1100, while "show/did" is not due until
    // 1750. At 1300 the puzzle is therefore gone and the hide must still be waiting.
    stepTo(1300);
    EXPECT_FALSE(Wendle.puzzle()->group()->isVisible);
    EXPECT_EQ(names(), (std::vector<std::string>{"build/will", "build/did", "show/will"}));
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    ASSERT_EQ(names(), allSix());
    // The postponed hide starts as soon as the show is done and does not wait out the usual 1000.
    EXPECT_NEAR(at("hide/will"), at("show/did"), kFrame + 0.01);
}

TEST_F(WendlePhases, APuzzleEndingBeforeTheDurationHidesOnceAndEarly) {
    build(Json::object());
    ASSERT_TRUE(stepUntil([&] { return at("show/did") >= 0; }));
    tapLogo();
    solveRings();
    // Read after the last tap, so the 500 below is the fade alone. Checking all six names also
    // shows that the ordinary hide timer does not send a second "hide/will".
    const double ended = now();
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    ASSERT_EQ(names(), allSix());
    EXPECT_NEAR(at("hide/will") - ended, 500, 2 * kFrame);
    EXPECT_LT(at("hide/will") - at("show/did"), 1000);
}

TEST_F(WendlePhases, ATapOnTheLogoBeforeTheSoundIsDueKeepsItSilent) {
    build(Json::object());
    stepTo(300);
    tapLogo();
    // The next test finds the sound already playing at 700, so a channel still at 0 at 900 means
    // it was cancelled and is not merely late.
    stepTo(900);
    EXPECT_EQ(Wendle.soundChannel(), 0);
}

TEST_F(WendlePhases, TheStartupSoundPlaysOnItsOwnChannelAndIsStoppedOnHide) {
    build(Json::object());
    stepTo(700);
    // Channel 0 stands for no sound started, so a real channel must be above it.
    const int channel = Wendle.soundChannel();
    ASSERT_GT(channel, 0);
    EXPECT_TRUE(Wendle.isSoundLoaded());
    ASSERT_TRUE(stepUntil([&] { return at("hide/will") >= 0; }));
    // The exit takes 650 ms, so 700 after "hide/will" is past its end and the sound must have been
    // released by then.
    stepTo(at("hide/will") + 700);
    EXPECT_FALSE(Wendle.isSoundLoaded());
}

TEST_F(WendlePhases, WithoutJitterTheLogoRestsAndTheSoundNeverPlays) {
    build({{"logo", {{"fenwoldy", false}, {"startsFixed", true}}}});
    const std::vector<double> rest = {0, -3, 0, -3, 0.5, -3};
    EXPECT_EQ(Wendle.art()->restingX(), rest);
    // Sixty frames are a full second, which also takes the run past the time when the default
    // splash has started its sound. The positions are compared exactly, as a resting segment must
    // not drift at all.
    for (int frame = 0; frame < 60; ++frame) {
        engine::runtime().step();
        for (std::size_t k = 0; k < rest.size(); ++k) ASSERT_EQ(Wendle.art()->segments()[k]->x, rest[k]);
    }
    EXPECT_EQ(Wendle.soundChannel(), 0);
}

TEST_F(WendlePhases, TheJitterAlwaysComesBackToTheRestingPlace) {
    build({{"logo", {{"startsFixed", true}}}});
    const auto& segments = Wendle.art()->segments();
    bool moved = false;
    for (int frame = 0; frame < 90; ++frame) {
        engine::runtime().step();
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const double offset = segments[k]->x - Wendle.art()->restingX()[k];
            // Without this flag the test would also pass for a logo that never moves. The limit of
            // 3.5 below applies to the segment's own x and not to its offset from rest.
            moved = moved || offset != 0;
            ASSERT_LE(std::abs(segments[k]->x), 3.5);
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(WendlePhases, AHiddenTextBlockShowsOnlyForTheExit) {
    build({{"text", {{"hidden", true}}}});
    ASSERT_TRUE(stepUntil([&] { return at("show/did") >= 0; }));
    EXPECT_FALSE(Wendle.art()->textBlock()->isVisible);
    EXPECT_TRUE(Wendle.art()->logo()->isVisible);
    ASSERT_TRUE(stepUntil([&] { return at("hide/will") >= 0; }));
    EXPECT_TRUE(Wendle.art()->textBlock()->isVisible);
}

TEST_F(WendlePhases, AListenerLessSplashStillPlaysAndEnds) {
    // With no listener nothing is recorded, so the end is read from isActive() and not from the
    // events.
    Wendle.build(Json::object(), nullptr);
    EXPECT_TRUE(Wendle.isActive());
    ASSERT_TRUE(stepUntil([&] { return !Wendle.isActive(); }));
}

TEST_F(WendlePhases, TheKitListensOnlyFromBuildToDestruction) {
    auto& events = engine::runtime().events();
    // Taken before build() so that listeners belonging to the rest of the runtime do not upset the
    // comparison. Once the splash is destroyed the count must be back here, and no timer may be
    // left to fire into it.
    const std::size_t before = events.listenerCount("mouse");
    build(Json::object());
    EXPECT_EQ(events.listenerCount("mouse"), before + 1);
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    EXPECT_EQ(events.listenerCount("mouse"), before);
    EXPECT_EQ(engine::runtime().timers().count(), 0u);
}

// With the splash switched off the framework never builds the kit, so nothing shows the system
// pointer on mouse events: the game draws its own.
TEST_F(WendlePhases, ADisabledSplashKeepsTheSystemPointerHidden) {
    loadCore();
    ASSERT_NE(kivo, nullptr);
    EXPECT_FALSE(Wendle.isActive());
    engine::runtime().step();
    auto& window = engine::system::WindowControl::instance();
    // An assertion and not an expectation: if the pointer were already visible, the check after
    // the mouse event would say nothing about that event.
    ASSERT_FALSE(window.cursorVisible());
    engine::input().injectMouse(40, 40);
    EXPECT_FALSE(window.cursorVisible());
}

}  // namespace
