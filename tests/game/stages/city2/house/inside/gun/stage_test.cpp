// The glass case: locked, the one slide up after the board, then the raised frame.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Checks the glass case through its two flags: "frameUnlocked" keeps the frame raised and
// "frameJustUnlocked" asks for the slide once. Both are read on entry, so tests write them first
// and then call enter(). restingY() supplies the locked height against which the raised frame is
// measured, 200 units higher.
const char* const kCase = "city2-house-inside-gun";

class GlassCase : public HouseRoom {
  public:
    double frameY() const { return prop("frame")->getVisual()->y; }
    // Where the frame rests while the case is locked.
    double restingY() {
        // The height is measured once and kept. The first call enters the case with both flags
        // cleared and puts them back afterwards, but it leaves the locked case on stage, so the
        // caller must enter again to see its own flags at work.
        if (!_resting) {
            const Json unlocked = flag(kCase, "frameUnlocked"), just = flag(kCase, "frameJustUnlocked");
            set(kCase, "frameUnlocked", nullptr);
            set(kCase, "frameJustUnlocked", nullptr);
            enter(kCase);
            _resting = frameY();
            set(kCase, "frameUnlocked", unlocked);
            set(kCase, "frameJustUnlocked", just);
        }
        return *_resting;
    }

  private:
    std::optional<double> _resting;
};

TEST_F(GlassCase, ShowsTheMarkerOfTheSlidersCell) {
    set("city2-house-inside-gun-puzzle", "sliderPosition", 8);
    enter(kCase);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(prop("slider", n)->isVisible(), n == 8) << n;
    set("city2-house-inside-gun-puzzle", "sliderPosition", nullptr);
    // With no position stored, entering falls back to cell 1 and also writes it, so the case and
    // the board agree from the start.
    enter(kCase);
    EXPECT_TRUE(prop("slider", 1)->isVisible());
    EXPECT_EQ(flag("city2-house-inside-gun-puzzle", "sliderPosition"), Json(1));
}

TEST_F(GlassCase, TheGunIsLockedBehindGlassUntilTheBoardIsSolved) {
    enter(kCase);
    tap("gun");
    EXPECT_TRUE(said("It's safely locked behind glass."));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("gun"));
}

TEST_F(GlassCase, TheFrameSlidesUpOnceThenStaysRaised) {
    // Measured up front, because a first call later on would enter the case again and cut the
    // slide short.
    restingY();
    set(kCase, "frameUnlocked", true);
    set(kCase, "frameJustUnlocked", true);
    enter(kCase);
    // The request is cleared on entry and not at the end of the slide, so leaving halfway cannot
    // make it play twice.
    EXPECT_EQ(flag(kCase, "frameJustUnlocked"), Json(false));
    EXPECT_TRUE(playing("house-gunSlide"));
    // Not yet to be taken while the frame moves.
    tap("gun");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("gun"));
    stepFrames(60);
    // Heights grow downwards, so raising the frame takes 200 away. The half unit of slack allows
    // for rounding in the animation.
    EXPECT_NEAR(frameY(), restingY() - 200, 0.5);
    tap("gun");
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("gun"));
    EXPECT_FALSE(prop("gun")->isVisible());
    // Silences the first slide, so that the checks below hear only what the later visits play.
    kivo->audio->stopAll();
    // Later builds: raised at once, the slide heard only when arriving from the living room.
    enter("city2-house-inside-gun-puzzle");
    enter(kCase);
    EXPECT_NEAR(frameY(), restingY() - 200, 0.5);
    EXPECT_FALSE(playing("house-gunSlide"));
    EXPECT_FALSE(prop("gun")->isVisible());
    enter("city2-house-inside");
    enter(kCase);
    EXPECT_TRUE(playing("house-gunSlide"));
}

TEST_F(GlassCase, LeavingDuringTheSlideShowsTheFrameRaisedNextTime) {
    restingY();
    set(kCase, "frameUnlocked", true);
    set(kCase, "frameJustUnlocked", true);
    enter(kCase);
    // Ten frames end well before the slide does, so the frame is still on its way up when the
    // player leaves.
    stepFrames(10);
    enter("city2-house-inside-gun-puzzle");
    enter(kCase);
    EXPECT_NEAR(frameY(), restingY() - 200, 0.5);
    // No waiting this time: a frame that is already raised leaves the gun free to take at once.
    tap("gun");
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("gun"));
}

}  // namespace
