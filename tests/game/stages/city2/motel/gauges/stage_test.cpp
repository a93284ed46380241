// The gauge wall and its close-up: random steps drawn once and shared, buttons that step a hand.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Exercises the wall of four gauges and the close-up of one, which share a stored record per gauge
// holding a red and a black step from 1 to 4. The wall draws the records on the first visit and
// both stages turn their hands to match. Tapping a gauge on the wall stores its number and opens
// the close-up, where the buttons change that gauge's record. Tests that need known steps store
// them before entering the close-up.
const char* const kWall = "city2-motel-gauges";
const char* const kCloseUp = "city2-motel-gauges-individual";
// Angles by step - 1: the red hand turns 45 degrees a step and the black one 90, so step 3 is 90
// for red and 180 for black.
const double kRed[] = {0, 45, 90, 135};
const double kBlack[] = {0, 90, 180, 270};

class Gauges : public MotelRoom {
  protected:
    // Read from the close-up's flags whichever stage is on, as that is where both stages keep the
    // record.
    static Json steps(int gauge) { return flag("gauge" + std::to_string(gauge) + "Rotations", kCloseUp); }
    // Returns null when no button matches, which tapAtOffset() reports as a failure.
    static Prop* button(const char* colour, int direction) {
        for (Prop* b : stage().getProps("button"))
            if (b->getProperty("colour") == Json(colour) && b->getProperty("direction") == Json(direction))
                return b;
        return nullptr;
    }
    static void tapButton(const char* colour, int direction) { tapAtOffset(button(colour, direction)); }
};

TEST_F(Gauges, TheFirstVisitDrawsEveryGaugeOnceForBothStages) {
    enter(kWall);
    for (int n = 1; n <= 4; ++n) {
        const Json s = steps(n);
        ASSERT_TRUE(s.is_object()) << n;
        EXPECT_GE(s["red"].get<int>(), 1);
        EXPECT_LE(s["red"].get<int>(), 4);
    }
    // Kept to show that opening the close-up and coming back to the wall draw nothing new.
    const Json third = steps(3);
    // Each hand shows the angle of its gauge's step.
    for (Prop* hand : stage().getProps("hand")) {
        const int n = hand->getProperty("index").get<int>();
        const std::string colour = hand->getProperty("colour").get<std::string>();
        const int step = steps(n)[colour].get<int>();
        EXPECT_EQ(rotation(hand), (colour == "red" ? kRed : kBlack)[step - 1]) << n << colour;
    }
    tap("gauge");
    ASSERT_EQ(current(), kCloseUp);
    enter(kWall);
    EXPECT_EQ(steps(3), third);
    // The gauges share one id, so the third is tapped at its own offset.
    tapAtOffset(member("gauge", 3));
    stepFrames(2);
    ASSERT_EQ(current(), kCloseUp);
    EXPECT_EQ(flag("currentGauge", kCloseUp), Json(3));
    EXPECT_TRUE(member("gauge", 3)->isVisible());
    EXPECT_FALSE(member("gauge", 1)->isVisible());
    EXPECT_EQ(rotation(prop("redHand")), kRed[third["red"].get<int>() - 1]);
    EXPECT_EQ(steps(3), third);
}

TEST_F(Gauges, AButtonStepsItsHandAndStopsAtTheEnds) {
    setFlag("currentGauge", 2, kCloseUp);
    setFlag("gauge2Rotations", Json{{"red", 3}, {"black", 1}}, kCloseUp);
    enter(kCloseUp);
    tapButton("red", 1);
    EXPECT_TRUE(playing("generic-beep"));
    // The record changes with the tap, before the hand has finished turning; the angle is read
    // only after the wait.
    EXPECT_EQ(steps(2), (Json{{"red", 4}, {"black", 1}}));
    waitMs(200);
    EXPECT_EQ(rotation(prop("redHand")), 135);
    // Red is already at 4 and stays there, just as black stays at 1 when stepped down below.
    tapButton("red", 1);
    waitMs(200);
    EXPECT_EQ(steps(2)["red"], 4);
    tapButton("black", -1);
    waitMs(200);
    EXPECT_EQ(steps(2)["black"], 1);
    tapButton("black", 1);
    waitMs(200);
    EXPECT_EQ(steps(2)["black"], 2);
    EXPECT_EQ(rotation(prop("blackHand")), 90);
}

TEST_F(Gauges, OnlyTheSameButtonWaitsForItsHand) {
    setFlag("currentGauge", 1, kCloseUp);
    setFlag("gauge1Rotations", Json{{"red", 2}, {"black", 2}}, kCloseUp);
    enter(kCloseUp);
    tapButton("red", 1);
    // Ignored because the hand is still turning from the first tap, so red goes from 2 to 3 and
    // not to 4. The opposite button is not held back and takes it to 2 at once.
    tapButton("red", 1);
    EXPECT_EQ(steps(1)["red"], 3);
    tapButton("red", -1);
    EXPECT_EQ(steps(1)["red"], 2);
    waitMs(200);
    tapButton("red", 1);
    EXPECT_EQ(steps(1)["red"], 3);
}

TEST_F(Gauges, AnUnreadableStoredRecordIsDrawnAfresh) {
    setFlag("currentGauge", 1, kCloseUp);
    setFlag("gauge1Rotations", "broken", kCloseUp);
    enter(kCloseUp);
    const Json s = steps(1);
    ASSERT_TRUE(s.is_object());
    EXPECT_GE(s["black"].get<int>(), 1);
    EXPECT_LE(s["black"].get<int>(), 4);
}

}  // namespace
