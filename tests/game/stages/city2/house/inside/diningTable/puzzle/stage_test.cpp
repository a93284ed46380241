// The dining box: sliders start at random once, cycle on press and open the box on the solution.

#include <gtest/gtest.h>

#include "kivo/stage/props/states.h"
#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Plays the dining box's four sliders by tapping them and compares the stored "sliderNState" flags
// with the state each slider shows. store() writes a known combination and has to run before
// enter(), otherwise the box picks random states of its own. The solution is 3, 1, 4, 2, and it
// counts only when a press brings it about.
const char* const kBox = "city2-house-inside-diningTable-puzzle";

class DiningBox : public HouseRoom {
  public:
    // States go to sliders 1, 2, 3 and so on in list order, and are stored as strings because the
    // box keeps them that way.
    void store(std::initializer_list<const char*> states) {
        int i = 1;
        for (const char* s : states) set(kBox, "slider" + std::to_string(i++) + "State", s);
    }
    std::string shownState(int n) const {
        // A missing slider, a prop that is not a States, or one with no current state gives an
        // empty string, which then fails the comparison instead of crashing.
        auto* states = dynamic_cast<States*>(prop("slider", n));
        return states && states->getState() ? *states->getState() : "";
    }
};

TEST_F(DiningBox, ARandomStartIsStoredAtOnceAndKept) {
    enter(kBox);
    std::vector<Json> first;
    for (int n = 1; n <= 4; ++n) {
        const Json stored = flag(kBox, "slider" + std::to_string(n) + "State");
        // This must stop the test on failure, since reading a missing flag as a string below would
        // throw.
        ASSERT_TRUE(stored.is_string());
        const int value = std::stoi(stored.get<std::string>());
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 4);
        EXPECT_EQ(shownState(n), stored.get<std::string>());
        first.push_back(stored);
    }
    enter("city2-house-inside");
    enter(kBox);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(flag(kBox, "slider" + std::to_string(n) + "State"), first[n - 1]);
}

TEST_F(DiningBox, APressCyclesTheSliderAndWrapsAfterTheLastState) {
    // Slider 1 starts on the last state, so one press takes it from 4 to 1 and the next from 1 to
    // 2. Neither result is the solution, so the box stays shut.
    store({"4", "1", "1", "1"});
    enter(kBox);
    tap("slider", 1);
    EXPECT_EQ(flag(kBox, "slider1State"), Json("1"));
    EXPECT_EQ(shownState(1), "1");
    EXPECT_TRUE(playingAny("house-clink", 10));
    tap("slider", 1);
    EXPECT_EQ(flag(kBox, "slider1State"), Json("2"));
}

TEST_F(DiningBox, AStartOnTheSolutionIsNotTakenAsSolved) {
    store({"3", "1", "4", "2"});
    enter(kBox);
    // Sixty frames is well past the half second that a solved box takes to open, so a wrongly
    // accepted start would show by now.
    stepFrames(60);
    EXPECT_EQ(currentName(), kBox);
    EXPECT_TRUE(flag(kBox, "boxOpen").is_null());
}

TEST_F(DiningBox, TheRightCombinationOpensTheBoxHalfASecondLater) {
    // One press short of the solution: slider 4 goes from 1 to 2 and completes 3, 1, 4, 2.
    store({"3", "1", "4", "1"});
    enter(kBox);
    tap("slider", 4);
    EXPECT_EQ(flag(kBox, "boxOpen"), Json(true));
    EXPECT_TRUE(playing("house-puzzleUnlock"));
    // Presses in the half second change nothing.
    tap("slider", 1);
    EXPECT_EQ(flag(kBox, "slider1State"), Json("3"));
    stepFrames(20);
    EXPECT_EQ(currentName(), kBox);
    // The frame of the opening is not pinned down. Waiting frame by frame and stopping at the
    // change catches the clink while it is still playing.
    for (int i = 0; i < 20 && currentName() == kBox; ++i) stepFrames(1);
    EXPECT_EQ(currentName(), "city2-house-inside-diningTable-puzzle-open");
    EXPECT_TRUE(playing("house-clink1"));
    EXPECT_TRUE(shown("screwdriver"));
}

TEST_F(DiningBox, TheOpenBoxClinksOnlyFromTheLivingRoomOrTheLock) {
    set(kBox, "boxOpen", true);
    enter("city2-house-inside");
    tap("diningTable");
    stepFrames(2);
    EXPECT_TRUE(playing("house-clink1"));
    // The clink from the first arrival must be silenced, or the last check would hear it.
    kivo->audio->stopAll();
    // Passing through the front of the house makes the previous stage neither the living room nor
    // the lock.
    enter("city2-house");
    enter("city2-house-inside-diningTable-puzzle-open");
    EXPECT_FALSE(playing("house-clink1"));
}

}  // namespace
