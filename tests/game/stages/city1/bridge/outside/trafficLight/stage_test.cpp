// The crossing light: the green man's draw, the button's sampling and what the opened box shows.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/libs/random/random_library.h"
#include "kivo/stage/props/states.h"
#include "tests/game/stages/city1/bridge/outside/outside_room.h"

namespace {

using namespace outside_test;

// Steps the crossing light a frame at a time and checks how the man turns, what a press samples
// and what the box holds. The direction is drawn at random, so the tests poll man() and
// alpha("man") between frames instead of counting on a fixed sequence. A press is judged by the
// flag behind solved(), and the box by which props are shown. Flags and items that stand for an
// earlier visit go in before enter(), because the stage is built from them.
constexpr const char* kSolved = "game-stages-city1-bridge-trafficLight-puzzleComplete";

class CrossingLight : public OutsideRoom {
  protected:
    void TearDown() override {
        // The direction test leaves a fixed seed in the shared generator; seeding again keeps it
        // from carrying over into later tests.
        Pockle.Random.seed();
        OutsideRoom::TearDown();
    }
    static std::string man() {
        // Gives an empty string when the prop is not a States or has no state yet, so callers can
        // compare without a null check.
        auto* states = dynamic_cast<States*>(prop("man"));
        return states && states->getState() ? *states->getState() : "";
    }
    static bool solved() { return kivo->flags->get(kSolved) == Json(true); }
};

TEST_F(CrossingLight, TheManNeverShowsOneDirectionFiveTimesRunningAndTurnsWhileFadedOut) {
    for (std::int64_t seed : {1, 2, 3, 7, 42}) {
        Pockle.Random.seed(seed);
        enter("city1-bridge-outside-trafficLight");
        std::string previous = man();
        int run = 1;
        for (int cycle = 0; cycle < 60; ++cycle) {
            // One cycle is three seconds; the change comes while the man is at 0.01.
            for (int f = 0; f < 180; ++f) {
                stepFrames(1);
                // A repeated draw changes nothing to see, so the loop then runs its full 180
                // frames and the cycle counts as one more of the same direction.
                if (man() != previous) {
                    EXPECT_LE(alpha("man"), 0.01 + 1e-9) << "seed " << seed << " cycle " << cycle;
                    break;
                }
            }
            const std::string now = man();
            // Showings right, right, left give runs of 2, 2 and 1 when the man started on right; a
            // fifth equal showing would make 5 and fail.
            run = now == previous ? run + 1 : 1;
            EXPECT_LE(run, 4) << "seed " << seed << " cycle " << cycle;
            previous = now;
            // To the same point of the next cycle.
            while (alpha("man") > 0.011) stepFrames(1);
        }
    }
}

TEST_F(CrossingLight, TheButtonSamplesTheManEvenFadedAndTheRequiredPairAfterWrongPressesSolves) {
    enter("city1-bridge-outside-trafficLight");
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(shown("postcard"));
    EXPECT_FALSE(shown("camera"));
    // Press only while faded out: right, left, then left, right.
    const std::vector<std::string> wanted = {"right", "left", "right", "left", "right"};
    for (std::size_t i = 0; i < wanted.size() && !solved(); ++i) {
        // Bounds the wait for a random direction: if it never comes, guard stops at 100000 and the
        // assertion below fails instead of the test hanging.
        int guard = 0;
        while ((man() != wanted[i] || alpha("man") > 0.011) && ++guard < 100000) stepFrames(1);
        ASSERT_LT(guard, 100000);
        tap("button");
        EXPECT_EQ(alpha("button"), 1);
        // Leaves at once, so that the check for a still hidden postcard runs straight after the
        // solving press and no reveal time is used up.
        if (solved()) break;
        // The next sample must come from the next showing.
        while (alpha("man") <= 0.011) stepFrames(1);
        // The first two presses, right then left, must not solve; from the third on the puzzle may
        // be solved at any press, which ends the loop.
        if (i < 2) {
            EXPECT_FALSE(solved()) << "press " << i;
        }
    }
    EXPECT_TRUE(solved());
    EXPECT_FALSE(shown("postcard"));
    waitMs(1100);
    EXPECT_TRUE(shown("postcard"));
    EXPECT_TRUE(shown("camera"));
    // The reveal shows the items without the "open" prop; that one appears when the stage is built
    // with the flag already set, as the box cases check.
    EXPECT_FALSE(shown("open"));
    waitMs(1000);
    EXPECT_EQ(alpha("button"), 0.01);
}

// The camera and the postcard are only ever shown while the box is open and they are still in it.
struct BoxCase {
    std::string name;
    bool solved;
    bool cameraTaken;
    bool postcardTaken;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossingBox : public CrossingLight, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CrossingBox, AtBuildShowsOnlyWhatIsStillInTheOpenedBox) {
    const auto& c = GetParam();
    // The flag and the items must be set before enter(), since the test looks at what the build
    // alone decides.
    if (c.solved) kivo->flags->set(kSolved, true);
    if (c.cameraTaken) kivo->inventory->pickupItem("cameraAndPhotoAlbum", true);
    if (c.postcardTaken) kivo->inventory->pickupItem("scrapOfLetter1", true);
    enter("city1-bridge-outside-trafficLight");
    EXPECT_EQ(shown("open"), c.solved);
    // An item needs both conditions: with the camera already held and the box closed, true and
    // false in the two fields still give a hidden camera.
    EXPECT_EQ(shown("camera"), c.solved && !c.cameraTaken);
    EXPECT_EQ(shown("postcard"), c.solved && !c.postcardTaken);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossingBox,
                         ::testing::Values(BoxCase{"Closed", false, false, false},
                                           BoxCase{"ClosedCameraAlreadyHeld", false, true, false},
                                           BoxCase{"Open", true, false, false},
                                           BoxCase{"OpenCameraTaken", true, true, false},
                                           BoxCase{"OpenBothTaken", true, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CrossingLight, TheRevealLeavesACameraTakenElsewhereHidden) {
    kivo->inventory->pickupItem("cameraAndPhotoAlbum", true);
    enter("city1-bridge-outside-trafficLight");
    // Each pass waits for the man to turn before the next press, so a press samples a different
    // direction from the one before; repeated showings are passed over.
    while (!solved()) {
        const std::string before = man();
        tap("button");
        while (man() == before) stepFrames(1);
        while (alpha("man") <= 0.011) stepFrames(1);
    }
    waitMs(1100);
    EXPECT_TRUE(shown("postcard"));
    EXPECT_FALSE(shown("camera"));
}

}  // namespace
