// The ring lock on its real definition: discs put in, rings tapped and dragged, the hatch.

#include "kivo/stage/stage.h"

#include <cmath>
#include <string>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Plays the ring lock with raw pointer input and checks the flags, props and inventory it leaves
// behind. The stage's state lives in flags under one namespace: which discs are in, each ring's
// angle and whether the hatch is unlocked. Tests write those flags first and then enter the stage,
// so that it is built from them. The helpers turn a ring number and an angle into points on the
// screen and send them as taps or stepped drags. Results are read from the stored angle, and in
// places from the drawn rotation too.
constexpr const char* kLock = "city2-hangar-lowerRoom-circlePuzzle";
// Outer edge of each ring by ring number. The 0 in front gives ring 1 an inner edge, so n - 1 is a
// valid index for every ring.
constexpr double kRadius[] = {0, 40, 70, 100, 130};

class RingLock : public RoomFixture {
  protected:
    // A point on ring n (between its edge and the next smaller one) at the angle, 0 up, clockwise.
    static Json onRing(int n, double degrees, std::string_view phase) {
        const auto& screen = engine::display::Display::current();
        // Halfway between two edges keeps the point clear of both neighbours: ring 4 is pressed at
        // (130 + 100) / 2 = 115. Ring 1 uses 25 in place of its midpoint, 20.
        const double r = n == 1 ? 25 : (kRadius[n] + kRadius[n - 1]) / 2;
        const double a = degrees * 3.14159265358979 / 180;
        // Screen y grows downwards, so the cosine is subtracted. Ring 4 at 90 degrees gives a
        // point 115 to the right of the centre and level with it.
        return {{"x", screen.contentCenterX() + r * std::sin(a)},
                {"y", screen.contentCenterY() - r * std::cos(a)},
                {"phase", std::string(phase)}};
    }
    static void tapRing(int n) {
        // Press and release share one point with no move between them, which makes this a tap and
        // not a drag.
        kivo->theatre->input(onRing(n, 10, "justPressed"));
        kivo->theatre->input(onRing(n, 10, "justReleased"));
        waitMs(300);
    }
    // Held at one angle, moved to the other in steps of five degrees, let go there.
    static void dragRing(int n, double from, double to) {
        kivo->theatre->input(onRing(n, from, "justPressed"));
        const double step = to > from ? 5 : -5;
        // The sign of the step picks the comparison, so one loop runs both ways: 100 to -5 visits
        // 95, 90 and so on down to -5. Angles may go below 0 because sine and cosine accept them.
        for (double a = from + step; step > 0 ? a <= to : a >= to; a += step) {
            kivo->theatre->input(onRing(n, a, "pressed"));
            stepFrames(1);
        }
        kivo->theatre->input(onRing(n, to, "justReleased"));
        stepFrames(2);
    }
    static Prop* ring(int index) { return rooms::member(stage().getProps("ring"), index); }
    // The flag name joins ring number and radius, so angle(4, 130) reads ring4130Rotation. It is
    // null while no angle has been stored.
    static Json angle(int n, int size) {
        return flag("ring" + std::to_string(n) + std::to_string(size) + "Rotation", kLock);
    }
    static void setAngles(double r1, double r2, double r3, double r4) {
        setFlag("ring140Rotation", r1, kLock);
        setFlag("ring270Rotation", r2, kLock);
        setFlag("ring3100Rotation", r3, kLock);
        setFlag("ring4130Rotation", r4, kLock);
    }
    static void placeAll() {
        for (int n = 1; n <= 4; ++n) setFlag("disc" + std::to_string(n) + "Placed", true, kLock);
    }
};

TEST_F(RingLock, OnlyRingsWithTheirDiscShow) {
    setFlag("disc4Placed", true, kLock);
    enter(kLock);
    const auto rings = stage().getProps("ring");
    // All four ring props exist whichever discs are in; the discs decide only what is visible.
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_FALSE(ring(1)->isVisible());
    EXPECT_TRUE(ring(4)->isVisible());
    EXPECT_FALSE(shown("hatch"));
    EXPECT_FALSE(shown("keys"));
    EXPECT_FALSE(shown("map"));
}

TEST_F(RingLock, ADiscUsedAnywhereGoesInWithoutTurningARing) {
    placeAll();
    // Null clears the flag again, leaving disc 1 as the one disc still to be put in.
    setFlag("disc1Placed", nullptr, kLock);
    kivo->inventory->pickupItem("disc1", true);
    enter(kLock);
    // Let go over the outer ring: the disc goes in, the ring stays where it was.
    kivo->inventory->refresh();
    ASSERT_TRUE(kivo->inventory->selectItem("disc1", true));
    kivo->theatre->input(onRing(4, 10, "justPressed"));
    kivo->theatre->input(onRing(4, 10, "justReleased"));
    waitMs(300);
    EXPECT_FALSE(held("disc1"));
    EXPECT_TRUE(isOn("disc1Placed", kLock));
    EXPECT_TRUE(ring(1)->isVisible());
    // Null shows that ring 4 never stored an angle: the press on it was spent on the disc.
    EXPECT_TRUE(angle(4, 130).is_null());
}

TEST_F(RingLock, OtherItemsAreNotTaken) {
    kivo->inventory->pickupItem("keys", true);
    enter(kLock);
    use("keys", "surface");
    EXPECT_TRUE(held("keys"));
}

TEST_F(RingLock, ATapTurnsOneRestOnAndPastTheLastComesBackToZero) {
    placeAll();
    setFlag("ring4130Rotation", 315, kLock);
    enter(kLock);
    tapRing(4);
    // 315 + 45 = 360 is stored as 0, so the next tap gives 45 and not 405.
    EXPECT_EQ(angle(4, 130), Json(0.0));
    EXPECT_DOUBLE_EQ(ring(4)->getVisual()->rotation, 0);
    tapRing(4);
    EXPECT_EQ(angle(4, 130), Json(45.0));
}

TEST_F(RingLock, ATurnedRingIsHitOnlyWithinItsOwnEdge) {
    placeAll();
    // At 45 degrees the third ring's square box reaches past the fourth ring's edge.
    setFlag("ring3100Rotation", 45, kLock);
    enter(kLock);
    // The tap lands 115 from the centre at 10 degrees. A square of half side 100 turned by 45
    // degrees reaches about 141 straight up and covers that point, so only a test by distance
    // gives the tap to ring 4.
    tapRing(4);
    EXPECT_EQ(angle(4, 130), Json(45.0));
    EXPECT_EQ(angle(3, 100), Json(45));
}

TEST_F(RingLock, ADragSnapsToTheNearestRestRoundTheCircle) {
    placeAll();
    enter(kLock);
    dragRing(4, 0, 100);
    EXPECT_EQ(angle(4, 130), Json(90.0));
    // From 90 back past 0 to 345: nearer 0 (round the circle) than 315.
    dragRing(4, 100, -5);
    // A drag turns the ring by the pointer's change of angle: 90 - 105 = -15, which is 345. That
    // is 15 from 0 and 30 from 315.
    EXPECT_EQ(angle(4, 130), Json(0.0));
}

TEST_F(RingLock, DragsEndingEitherSideOfZeroSnapRoundTheCircle) {
    placeAll();
    const struct {
        double to;
        double rest;
    } cases[] = {{-5, 0}, {-20, 0}, {-25, 315}, {20, 0}, {25, 45}, {200, 180}};
    for (const auto& c : cases) {
        // Each case has to start from 0, so the rest stored by the case before is cleared ahead of
        // the rebuild. Rests lie 45 apart and the choice flips at 22.5: -20 returns to 0, while
        // -25 goes on to 315.
        setFlag("ring270Rotation", nullptr, kLock);
        enter(kLock);
        dragRing(2, 0, c.to);
        EXPECT_EQ(angle(2, 70), Json(c.rest)) << c.to;
        EXPECT_DOUBLE_EQ(ring(2)->getVisual()->rotation, c.rest) << c.to;
    }
}

TEST_F(RingLock, ADragBackToItsStartIsStillADrag) {
    placeAll();
    enter(kLock);
    // 30 is nearer 45 than 0, so the ring rests at 45. The second drag takes it to 15, which snaps
    // to 0; a tap counted on top would leave it at 45.
    dragRing(2, 0, 30);
    dragRing(2, 30, 0);
    waitMs(300);
    EXPECT_EQ(angle(2, 70), Json(0.0));
}

TEST_F(RingLock, EveryRingAtItsAngleOpensTheHatchOnTheKeys) {
    placeAll();
    // One tap short of solved: ring 1 needs 90 and the other three already stand right.
    setAngles(45, 270, 45, 180);
    enter(kLock);
    tapRing(1);
    EXPECT_TRUE(isOn("hatchUnlocked", kLock));
    waitMs(600);
    EXPECT_TRUE(shown("hatch"));
    EXPECT_TRUE(shown("keys"));
    // Solved for good: the rings no longer turn.
    tapRing(1);
    // Still 90; another turn would have made it 135.
    EXPECT_EQ(angle(1, 40), Json(90.0));
    tap("keys");
    EXPECT_TRUE(held("keys"));
    enter(kLock);
    EXPECT_TRUE(shown("hatch"));
    EXPECT_FALSE(shown("keys"));
}

TEST_F(RingLock, AHiddenRingStillCountsWithItsStoredAngle) {
    placeAll();
    setFlag("disc3Placed", nullptr, kLock);
    // Unset, the hidden third ring stands at 0.
    setAngles(45, 270, 0, 180);
    setFlag("ring3100Rotation", nullptr, kLock);
    enter(kLock);
    tapRing(1);
    EXPECT_FALSE(isOn("hatchUnlocked", kLock));
    // The tap moved ring 1 on to 90, so all angles are laid again. Disc 3 is still out, yet its
    // ring's stored 45 now completes the lock.
    setAngles(45, 270, 45, 180);
    enter(kLock);
    tapRing(1);
    EXPECT_TRUE(isOn("hatchUnlocked", kLock));
}

}  // namespace
