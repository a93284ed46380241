// The third walkway and the platform: the vine tied on whatever it is used on, the blinking dots
// with their quiet beep, and the vine swinging over the platform; the stump that hides nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "tests/game/stages/world/temple/outside/approach_fixture.h"

namespace {

using temple_approach::ApproachFixture;
using testing_support::stepFrames;

// Checks what the vine does on the walkway and on the platform, and samples two endless effects
// frame by frame. Tying the vine sets a flag under the platform's name, and the walkway shows its
// vine from that flag. The blinking and swinging tests count changes over a fixed number of
// frames, with bounds that leave room for the phase they start in.
const char* const kWalkway3 = "world-temple-outside-walkway3";
const char* const kPlatform = "world-temple-outside-platform";

class TempleOutsideWalkway3 : public ApproachFixture {};

TEST_F(TempleOutsideWalkway3, TheVineIsTiedWhateverItIsUsedOnAndLeadsToThePlatform) {
    for (const char* target : {"post", "background", "cabin"}) {
        enter(kWalkway3);
        EXPECT_FALSE(shown("vine")) << target;
        EXPECT_FALSE(shown("greenLight"));
        EXPECT_TRUE(useItemOn("vine", target)) << target;
        EXPECT_FALSE(held("vine"));
        EXPECT_TRUE(shown("vine"));
        EXPECT_TRUE(isOn("vinePlaced", kPlatform));
        EXPECT_TRUE(kivo->audio->isPlaying("temple-vineKnot"));
        // Clears vinePlaced; otherwise the next round would enter with the vine already tied and
        // its first check would fail.
        kivo->flags->reset();
    }
    // Set by hand this time, so the vine must come from the flag when the stage is built and not
    // from the act of tying.
    setFlag("vinePlaced", true, kPlatform);
    enter(kWalkway3);
    EXPECT_TRUE(shown("vine"));
    tap("vine");
    stepFrames(2);
    EXPECT_EQ(current(), kPlatform);
}

TEST_F(TempleOutsideWalkway3, OtherItemsAreNotTaken) {
    enter(kWalkway3);
    // A refused item makes the use answer false and stays in the inventory.
    EXPECT_FALSE(useItemOn("ladder", "post"));
    EXPECT_TRUE(held("ladder"));
    EXPECT_FALSE(shown("vine"));
}

TEST_F(TempleOutsideWalkway3, TheDotsShowAndHideEveryHalfSecondWithABeepWhenShown) {
    enter(kWalkway3);
    bool was = shown("dots");
    int changes = 0, beeps = 0;
    for (int frame = 0; frame < 240; ++frame) {
        stepFrames(1);
        if (shown("dots") != was) {
            was = shown("dots");
            ++changes;
            // Looked at in the very frame the dots appear, so a beep that started later would not
            // be counted.
            if (was && kivo->audio->isPlaying("generic-beep")) ++beeps;
        }
    }
    // Four seconds: eight turns, half of them onto the lit dots.
    EXPECT_GE(changes, 7);
    // 240 frames hold eight turns of 30 frames; the last may fall just past the end, so seven is
    // enough, and seven turns include at least three onto the lit dots.
    EXPECT_LE(changes, 8);
    EXPECT_GE(beeps, 3);
}

TEST_F(TempleOutsideWalkway3, ThePlatformVineSwingsOneDegreeEachWayUntilTheWayBack) {
    // Makes the walkway the stage that goToPreviousStage() returns to at the end.
    enter(kWalkway3);
    enter(kPlatform);
    auto rotation = [] { return prop("vine")->getVisual()->rotation; };
    double lowest = 0, highest = 0;
    int turns = 0;
    double last = rotation();
    bool rising = false, known = false;
    for (int frame = 0; frame < 300; ++frame) {
        stepFrames(1);
        const double now = rotation();
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        // Frames without change are skipped, so a rest at either end is not a turn. The first
        // movement only sets the direction, which is why known starts false.
        if (now != last) {
            const bool up = now > last;
            if (known && up != rising) ++turns;
            rising = up;
            known = true;
        }
        last = now;
    }
    EXPECT_NEAR(lowest, -1, 0.05);
    EXPECT_NEAR(highest, 1, 0.05);
    EXPECT_GE(turns, 3);
    EXPECT_TRUE(kivo->audio->isPlaying("temple-vineSwing"));
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_EQ(current(), kWalkway3);
    EXPECT_FALSE(kivo->audio->isPlaying("temple-vineSwing"));
}

TEST_F(TempleOutsideWalkway3, TheStumpHidesItsErrorsAndSaysThereIsNothingToSee) {
    enter("world-temple-outside-walkway2-treeStump");
    tap("stump");
    stepFrames(2);
    ASSERT_EQ(current(), "world-temple-outside-walkway2-treeStump-stump");
    for (Prop* p : stage().getPropsWithProperty("isError", true)) EXPECT_FALSE(p->isVisible());
    tap("stump");
    EXPECT_TRUE(said("|Just an ordinary tree stump, nothing to see here.|"));
    EXPECT_EQ(stage().getFocus(), nullptr);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(),
              std::optional<std::string>("world-temple-outside-walkway2-treeStump"));
}

}  // namespace
