// The television dot clue: one step of the cycle every half second, shared by every television.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/scripts/shared_stage.h"

namespace {

using namespace shared_test;

constexpr const char* kPosition = "currentTVSequenceIndex";

// The index of the one dot at alpha 1, or 0 when none is lit.
int litDot() {
    int lit = 0;
    for (Prop* dot : kivo->theatre->getCurrentStage()->getProps("dot"))
        if (dot->getVisual()->alpha == 1) lit = dot->getProperty("index").get<int>();
    return lit;
}

TEST_F(SharedStage, TheCycleStepsEveryHalfSecondAndWrapsFromTwelveToOne) {
    kivo->flags->set(kPosition, 9);
    build("tv-a");
    // Entries 9 to 12 and round again: 4, 8, 12, 11, then 1.
    const std::vector<int> dots = {4, 8, 12, 11, 1, 1, 1, 1, 0};
    EXPECT_EQ(litDot(), dots[0]);
    for (std::size_t step = 1; step < dots.size(); ++step) {
        stepFrames(30);
        EXPECT_EQ(litDot(), dots[step]) << "step " << step;
    }
    // Entry 5 is dot 2, whose visual is not an image: nothing is lit.
    EXPECT_EQ(kivo->flags->get(kPosition), Json(5));
    EXPECT_EQ(alpha(prop("dot", 2)), 0.01);
}

TEST_F(SharedStage, AnUnsetPositionIsDrawnOnceAndEveryTelevisionShowsTheStoredStep) {
    build("tv-a");
    const Json drawn = kivo->flags->get(kPosition);
    ASSERT_TRUE(drawn.is_number_integer());
    EXPECT_GE(drawn.get<int>(), 1);
    EXPECT_LE(drawn.get<int>(), 12);
    stepFrames(30);
    const Json after = kivo->flags->get(kPosition);
    build("tv-b");
    EXPECT_EQ(kivo->flags->get(kPosition), after);
}

TEST_F(SharedStage, AStageWithoutDotsDoesNotAdvanceTheCycle) {
    kivo->flags->set(kPosition, 3);
    build("tv-none");
    stepFrames(90);
    EXPECT_EQ(kivo->flags->get(kPosition), Json(3));
}

TEST_F(SharedStage, DotsThatNeedTheVideoShowOnlyWhileAClueVideoPlays) {
    build("tv-video");
    EXPECT_FALSE(prop("dot")->isVisible());
    kivo->flags->set("game-stages-city1-bridge-room-tv-cluePlaying", true);
    build("tv-video");
    EXPECT_TRUE(prop("dot")->isVisible());
    kivo->flags->set("game-stages-city1-bridge-room-tv-cluePlaying", false);
    kivo->flags->set("game-stages-city1-apartment-alleyRoom-cluePlaying", true);
    build("tv-video");
    EXPECT_TRUE(prop("dot")->isVisible());
}

}  // namespace
