// The light sequence: right lights move the slider on two frames a step, a wrong one rewinds it.

#include <gtest/gtest.h>

#include "kivo/stage/props/animation.h"
#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Plays the eight-step light puzzle on the real stage and reads its state back through the
// slider's frame, the lights' enabled state and alpha, the sounds and the stored flag. pick() taps
// one light and waits for the judgement, after which stepEnabled() or noneEnabled() tells which
// lights accept a tap. Entry step - 1 of this table is the right position for a step, so step 3
// wants position 3. Sounds are stopped between picks, because a blip left over from an earlier
// pick would satisfy the next check.
const int kSolution[] = {2, 1, 3, 3, 1, 2, 2, 1};

class LightSequence : public HouseRoom {
  public:
    // Both properties are needed to name one light: index is the step it belongs to, position its
    // place from 1 to 3 within that step.
    Prop* light(int index, int position) const {
        return member("light", Json{{"index", index}, {"position", position}});
    }
    // Looked up on each call, so no test keeps a reference to the animation across an enter().
    Animation& slider() const { return *dynamic_cast<Animation*>(prop("sliderAnim")); }
    void pick(int index, int position) {
        tap(light(index, position));
        stepFrames(8);  // the light's fade, then the judgement
    }
    // Checks both directions: the three lights of the step accept a tap and the lights of other
    // steps do not. The first loop alone would pass with the whole panel enabled.
    bool stepEnabled(int index) const {
        for (int p = 1; p <= 3; ++p)
            if (!light(index, p)->isEnabled()) return false;
        for (Prop* l : current().getProps("light"))
            if (l->getProperty("index") != Json(index) && l->isEnabled()) return false;
        return true;
    }
    bool noneEnabled() const {
        for (Prop* l : current().getProps("light"))
            if (l->isEnabled()) return false;
        return true;
    }
};

TEST_F(LightSequence, EachRightPickMovesTheSliderTwoFrames) {
    enter("city2-house-sliderPuzzle");
    EXPECT_EQ(slider().getFrame(), 1);
    EXPECT_TRUE(stepEnabled(1));
    // Stops at step 7 because the eighth pick has no next step to enable and moves the slider
    // differently. After step 7 the frame is 1 + 2 * 7 = 15.
    for (int step = 1; step <= 7; ++step) {
        pick(step, kSolution[step - 1]);
        EXPECT_TRUE(playing("house-blipYes")) << step;
        EXPECT_TRUE(playingAny("house-stone", 6)) << step;
        EXPECT_EQ(slider().getFrame(), 1 + 2 * step) << step;
        EXPECT_TRUE(stepEnabled(step + 1)) << step;
        // A rightly picked light stays fully lit, while an unlit one rests at 0.01.
        EXPECT_DOUBLE_EQ(alpha(light(step, kSolution[step - 1])), 1);
        kivo->audio->stopAll();
    }
    EXPECT_TRUE(flag("city-house-sliderPuzzle", "puzzleComplete").is_null());
}

TEST_F(LightSequence, AWrongFirstPickBeepsWithoutAStoneAndComesBackAtOnce) {
    enter("city2-house-sliderPuzzle");
    tap(light(1, 1));
    stepFrames(7);
    EXPECT_TRUE(playing("house-blipNo"));
    // The slider still stands on frame 1, so there is nothing to rewind and no stone sound; the
    // later wrong pick below does expect one.
    EXPECT_FALSE(playingAny("house-stone", 6));
    stepFrames(8);  // the 100 ms before the rewind, then one frame of it
    EXPECT_EQ(slider().getFrame(), 1);
    EXPECT_TRUE(stepEnabled(1));
    EXPECT_DOUBLE_EQ(alpha(light(1, 1)), 0.01);
}

TEST_F(LightSequence, AWrongLaterPickRewindsTheSliderBeforeTheLightsComeBack) {
    enter("city2-house-sliderPuzzle");
    pick(1, 2);
    pick(2, 1);
    ASSERT_EQ(slider().getFrame(), 5);
    // Silences the stones of the two right picks, so the one heard next belongs to the wrong pick.
    kivo->audio->stopAll();
    tap(light(3, 1));
    stepFrames(7);
    EXPECT_TRUE(playing("house-blipNo"));
    EXPECT_TRUE(playingAny("house-stone", 6));
    stepFrames(8);
    EXPECT_TRUE(noneEnabled());
    // Polls for at most 60 frames, as the rewind's length is not fixed here; the check after the
    // loop is what fails if the lights stay off.
    for (int i = 0; i < 60 && !stepEnabled(1); ++i) stepFrames(1);
    EXPECT_TRUE(stepEnabled(1));
    EXPECT_EQ(slider().getFrame(), 1);
    // And it plays through from the start again.
    pick(1, 2);
    EXPECT_EQ(slider().getFrame(), 3);
}

TEST_F(LightSequence, TheLastPickFinishesWithOnlyTheBlip) {
    enter("city2-house-sliderPuzzle");
    for (int step = 1; step <= 7; ++step) pick(step, kSolution[step - 1]);
    kivo->audio->stopAll();
    pick(8, kSolution[7]);
    EXPECT_TRUE(playing("house-blipYes"));
    EXPECT_FALSE(playingAny("house-stone", 6));
    // The last pick moves one frame, from 15 to 16, not two.
    EXPECT_EQ(slider().getFrame(), 16);
    EXPECT_EQ(flag("city-house-sliderPuzzle", "puzzleComplete"), Json(true));
    EXPECT_TRUE(noneEnabled());
}

TEST_F(LightSequence, ASolvedPanelShowsTheEightRightLights) {
    // The stored key says city where the stage name says city2, and it is set before entering so
    // the stage is built as solved.
    kivo->flags->set("game-stages-city-house-sliderPuzzle-puzzleComplete", true);
    enter("city2-house-sliderPuzzle");
    EXPECT_EQ(slider().getFrame(), 16);
    EXPECT_TRUE(noneEnabled());
    for (int step = 1; step <= 8; ++step)
        for (int p = 1; p <= 3; ++p)
            EXPECT_DOUBLE_EQ(alpha(light(step, p)), p == kSolution[step - 1] ? 1 : 0.01) << step << p;
}

TEST_F(LightSequence, LeavingStartsAgainAtTheFirstStep) {
    enter("city2-house-sliderPuzzle");
    pick(1, 2);
    pick(2, 1);
    enter("city2-house");
    enter("city2-house-sliderPuzzle");
    EXPECT_EQ(slider().getFrame(), 1);
    EXPECT_TRUE(stepEnabled(1));
}

}  // namespace
