// The marble run: the glowing ball rolls in, waits at the end, and goes once the case is open.

#include <gtest/gtest.h>

#include "tests/game/seen_check.h"
#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Sends the glowing ball down the track and checks where it is, what can be done with it and what
// is heard at each stage of the run. One flag carries the state: using the ball on the track sets
// it, and picking the ball up again clears it. A ball just dropped has to roll first, while a
// stage built with the flag already set shows it at the end immediately. The numbers on the track
// follow the ball at rest and not the flag alone.
const char* const kRun = "city2-house-ballPuzzle";

class MarbleRun : public HouseRoom {
  public:
    // The ball's place relative to the centre of the content area.
    engine::display::Point offset() const {
        const auto& screen = engine::display::Display::current();
        // The ball's position is held in layer coordinates, so the content centre is converted to
        // them before the two are subtracted.
        const auto c = current().contentToLayer(screen.contentCenterX(), screen.contentCenterY());
        auto v = prop("ball")->getVisual();
        return {v->x - c.x, v->y - c.y};
    }
    // Shared by the rolled and the rebuilt ball, so both ways must lead to exactly the same
    // resting state.
    void expectAtTheEnd() const {
        const auto o = offset();
        EXPECT_NEAR(o.x, 218, 0.01);
        EXPECT_NEAR(o.y, 43, 0.01);
        // The rotation is kept unwrapped: 2100 is five full turns and 300 degrees more.
        EXPECT_NEAR(prop("ball")->getVisual()->rotation, 2100, 0.01);
        EXPECT_EQ(prop("ball")->getVerb(), Json("pickUp"));
        EXPECT_TRUE(prop("ball")->isVisible());
    }
};

TEST_F(MarbleRun, TheBallRollsDownAndWaitsAtTheEnd) {
    enter(kRun);
    EXPECT_FALSE(prop("ball")->isVisible());
    use("glowingBall", "track");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("glowingBall"));
    EXPECT_EQ(flag(kRun, "ballDropped"), Json(true));
    EXPECT_TRUE(prop("ball")->isVisible());
    EXPECT_TRUE(prop("ball")->getVerb().is_null());
    stepFrames(40);  // into the first roll
    EXPECT_TRUE(playing("house-marbleRoll"));
    // No press while it rolls.
    tap("ball");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("glowingBall"));
    EXPECT_TRUE(prop("ball")->isVisible());
    // With the 40 frames above this makes 280, enough for the whole roll.
    stepFrames(240);
    expectAtTheEnd();
}

TEST_F(MarbleRun, ARebuildPlacesTheBallAtOnceAndSilently) {
    set(kRun, "ballDropped", true);
    // The end position is checked before any frame is stepped, so it has to be set while the stage
    // is built.
    ASSERT_TRUE(kivo->theatre->changeStage(kRun));
    expectAtTheEnd();
    stepFrames(2);
    EXPECT_FALSE(playing("house-marbleRoll"));
    EXPECT_FALSE(playing("house-marbleDrop"));
}

TEST_F(MarbleRun, PressingTheBallTakesItBack) {
    set(kRun, "ballDropped", true);
    // Leaves the ball as an item that was picked up once and is no longer held, as it would be
    // after use on the track.
    kivo->inventory->pickupItem("glowingBall", true);
    kivo->inventory->dropItem("glowingBall");
    enter(kRun);
    tap("ball");
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("glowingBall"));
    // Taking the ball back writes false; the flag is null only if nothing was ever written to it.
    EXPECT_EQ(flag(kRun, "ballDropped"), Json(false));
    EXPECT_FALSE(prop("ball")->isVisible());
}

TEST_F(MarbleRun, NoBallOnceTheCaseIsOpen) {
    set(kRun, "ballDropped", true);
    set("city2-house-inside-gun", "frameUnlocked", true);
    enter(kRun);
    // The open case outweighs the drop flag, which is still true here.
    EXPECT_FALSE(prop("ball")->isVisible());
}

TEST_F(MarbleRun, OtherItemsAreNotTaken) {
    enter(kRun);
    use("screwdriver", "track");
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("screwdriver"));
    // A refused item must leave the flag unwritten, not set to false.
    EXPECT_TRUE(flag(kRun, "ballDropped").is_null());
    EXPECT_FALSE(prop("ball")->isVisible());
}

TEST_F(MarbleRun, GoingBackSilencesTheRoll) {
    // Gives the back action a stage to return to.
    enter("city2-house");
    enter(kRun);
    use("glowingBall", "track");
    stepFrames(40);
    ASSERT_TRUE(playing("house-marbleRoll"));
    ASSERT_TRUE(kivo->theatre->goToPreviousStage());
    stepFrames(2);
    EXPECT_FALSE(playing("house-marbleRoll"));
    EXPECT_FALSE(playing("house-marbleDrop"));
    EXPECT_EQ(currentName(), "city2-house");
}

// The track's scratched numbers are the gun board's path: they light up only with the glowing ball
// waiting at the end of the run, never on the bare track.
TEST_F(MarbleRun, TheNumbersShowOnlyWithTheGlowingBallInTheRun) {
    enter(kRun);
    EXPECT_FALSE(shown("glowingNumbers"));
    // The bare track must not give the numbers away through its own parameters either.
    EXPECT_FALSE(prop("track")->getParams().contains("clue"));
    use("glowingBall", "track");
    EXPECT_FALSE(shown("glowingNumbers")) << "not while it still rolls";
    // The same 280 frames as a full roll, after which the ball is at rest and lights the numbers.
    stepFrames(280);
    EXPECT_TRUE(shown("glowingNumbers"));
    EXPECT_TRUE(seen_check::seenAt(*prop("glowingNumbers")));
    tap("ball");
    EXPECT_FALSE(shown("glowingNumbers"));
    set(kRun, "ballDropped", true);
    // Built with the ball already dropped, the stage shows the numbers without a roll to wait for.
    enter(kRun);
    EXPECT_TRUE(shown("glowingNumbers"));
}

}  // namespace
