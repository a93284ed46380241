// The painting's sliders step one position a press and turn back at either end of the track.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/services/audio.h"
#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;
using testing_support::stepFrames;

// Tests four sliders that move one position a press, and the painting they unlock. The puzzle and
// painting views read the same position flags, and whichever is built first draws them. Tests
// store positions before entering, then use press, which also waits for the move to end. The right
// positions set paintingUnlocked and lead to the painting, where the hatch appears after a delay.
const char* const kPuzzle = "city2-motel-room-painting-puzzle";
const char* const kPainting = "city2-motel-room-painting";

class PaintingPuzzle : public MotelTest {
  protected:
    static Json position(int n) { return flag(kPuzzle, "slider" + std::to_string(n) + "Position"); }
    static bool press(int n) { return tapOn("prop slider#" + std::to_string(n)) && play("wait 35\n"); }
    // Out of the way of the solution 2, 4, 1, 3.
    static void startAt(int first) {
        setFlag(kPuzzle, "slider1Position", first);
        for (int n = 2; n <= 4; ++n) setFlag(kPuzzle, "slider" + std::to_string(n) + "Position", 1);
    }
};

struct Bounce {
    std::string name;
    int tracks;
    int start;
    std::vector<int> steps;
};

std::ostream& operator<<(std::ostream& out, const Bounce& c) {
    return out << c.name;
}

class SliderBounce : public PaintingPuzzle, public ::testing::WithParamInterface<Bounce> {};

TEST_P(SliderBounce, PressesWalkTheTrackAndTurnAtTheEnds) {
    const Bounce& c = GetParam();
    if (c.tracks == 2)
        changeDefinition("city2/motel/room/painting/puzzle", [](Json& d) {
            // The track is cut to two positions before the stage is built. The required sequence
            // is changed with it to fit, and the other three sliders at 1 keep it unsolved.
            d["data"]["positions"] = {-30, 30};
            d["data"]["requiredSequence"] = {2, 2, 2, 2};
        });
    startAt(c.start);
    enter(kPuzzle);
    const double top = c.tracks == 2 ? -30 : -60;
    // The cases start at position 1 or 3. The first is the top of the track in use, and the third
    // lies at 20 on the longer one.
    EXPECT_EQ(offsetY(prop("sliderImage", 1)), c.start == 1 ? top : 20);
    for (int expected : c.steps) {
        ASSERT_TRUE(press(1));
        EXPECT_EQ(position(1), expected);
    }
}

// From 1 the slider goes down through 2 and 3 to 4, turns, climbs back to 1 and turns again to 2.
// With two positions every step ends at an end of the track, so the direction changes on each
// press.
INSTANTIATE_TEST_SUITE_P(Tracks, SliderBounce,
                         ::testing::Values(Bounce{"FourFromTheTop", 4, 1, {2, 3, 4, 3, 2, 1, 2}},
                                           Bounce{"FourFromThree", 4, 3, {4, 3, 2}},
                                           Bounce{"TwoAlternate", 2, 1, {2, 1, 2, 1}}),
                         [](const ::testing::TestParamInfo<Bounce>& info) { return info.param.name; });

TEST_F(PaintingPuzzle, AfterARebuildASliderAtTheBottomMovesUpFirst) {
    startAt(4);
    enter(kPuzzle);
    // At the last position there is nothing further down, so the first press after a build must go
    // to 3.
    ASSERT_TRUE(press(1));
    EXPECT_EQ(position(1), 3);
    EXPECT_EQ(offsetY(prop("sliderImage", 1)), 20);
}

TEST_F(PaintingPuzzle, APressWhileTheSliderMovesIsIgnored) {
    startAt(1);
    enter(kPuzzle);
    // Taps without the wait in press, so the second lands three frames into the move. If it
    // counted, the slider would end at 3 and not 2.
    tapNow(prop("slider", 1));
    stepFrames(3);
    tapNow(prop("slider", 1));
    stepFrames(40);
    EXPECT_EQ(position(1), 2);
}

TEST_F(PaintingPuzzle, TheRightPositionsOpenThePaintingWhichRevealsTheHatch) {
    setFlag(kPuzzle, "slider1Position", 2);
    setFlag(kPuzzle, "slider2Position", 4);
    setFlag(kPuzzle, "slider3Position", 1);
    setFlag(kPuzzle, "slider4Position", 2);
    enter(kPuzzle);
    // Slider 4 goes from 2 to 3, which completes 2, 4, 1, 3.
    ASSERT_TRUE(press(4));
    EXPECT_EQ(flag(kPuzzle, "paintingUnlocked"), true);
    ASSERT_TRUE(play("wait stage " + std::string(kPainting) + " max 40\n"));
    // On arrival the painting is still closed and silent; hatch and sound come together about half
    // a second later.
    EXPECT_FALSE(shown("hatch"));
    EXPECT_FALSE(kivo->audio->isPlaying("motel-paintingUnlock"));
    waitMs(520);
    EXPECT_TRUE(shown("hatch"));
    EXPECT_TRUE(kivo->audio->isPlaying("motel-paintingUnlock")) << "the sound comes with the hatch";
    EXPECT_TRUE(shown("bellPiece"));
    EXPECT_TRUE(shown("recordPiece"));
    ASSERT_TRUE(tapOn("prop bellPiece"));
    EXPECT_TRUE(held("bellPiece2"));
    enter(kPainting);
    EXPECT_TRUE(shown("hatch")) << "open at once on a later build";
    EXPECT_FALSE(shown("bellPiece"));
    EXPECT_TRUE(shown("recordPiece"));
    enter(kPuzzle);
    // The tap itself still succeeds, so press returns true, but the stored position must not
    // change.
    ASSERT_TRUE(press(1));
    EXPECT_EQ(position(1), 2) << "a solved painting never moves";
}

TEST_F(PaintingPuzzle, WhicheverViewComesFirstDrawsThePositionsTheOtherShows) {
    // Entering the painting first makes that view draw the positions. The puzzle must then reuse
    // them, so each slider has the same offset in both views.
    enter(kPainting);
    std::vector<double> drawn;
    for (std::size_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(position(static_cast<int>(n)).is_number_integer());
        drawn.push_back(offsetY(prop("slider", n)));
    }
    enter(kPuzzle);
    for (std::size_t n = 1; n <= 4; ++n) EXPECT_EQ(offsetY(prop("sliderImage", n)), drawn[n - 1]) << n;
}

}  // namespace
