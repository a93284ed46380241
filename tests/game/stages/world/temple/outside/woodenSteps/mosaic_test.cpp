// The mosaic beside the wooden steps: covered in dust until the brush uncovers its clue, which the
// steps then show too.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Follows one clue through two stages: nearly transparent but pressable on the mosaic, and hidden
// on the steps until the brush is used. The brush sets a flag under the mosaic's name and starts a
// fade; both stages must show the clue when they are entered afterwards.
const char* const kSteps = "world-temple-outside-woodenSteps";
const char* const kMosaic = "world-temple-outside-woodenSteps-mosaic";
const char* const kCovered =
    "|There's clearly something interesting here but it's covered in dust, I'll need something very "
    "specific to brush it away.|";
const char* const kUncovered =
    "|I guess someone really likes mushrooms. Did they have students in ancient times?|";

class TempleMosaic : public RoomFixture {};

TEST_F(TempleMosaic, TheCoveredClueStillAnswersAPress) {
    enter(kSteps);
    EXPECT_FALSE(shown("clue"));
    enter(kMosaic);
    // Nearly transparent rather than hidden, so the tap below still reaches the clue and gets the
    // dust answer.
    EXPECT_NEAR(alpha("clue"), 0.01, 1e-6);
    RoomTest::tap("clue");
    stepFrames(2);
    EXPECT_TRUE(said(kCovered));
    EXPECT_EQ(current(), kMosaic);
}

TEST_F(TempleMosaic, TheBrushOnAnyPartUncoversTheClueForGood) {
    enter(kMosaic);
    EXPECT_TRUE(useItemOn("brush", "dust"));
    EXPECT_FALSE(held("brush"));
    EXPECT_TRUE(isOn("clueRevealed", kMosaic));
    EXPECT_LT(alpha("clue"), 1);
    // Outlasts the fade that the check above caught still under way.
    waitMs(1550);
    EXPECT_EQ(alpha("clue"), 1);
    RoomTest::tap("clue");
    stepFrames(2);
    EXPECT_TRUE(said(kUncovered));
    enter(kSteps);
    EXPECT_TRUE(shown("clue"));
    enter(kMosaic);
    // Read straight after entering, with no wait: a rebuilt mosaic shows the clue in full and does
    // not fade it in again.
    EXPECT_EQ(alpha("clue"), 1);
}

TEST_F(TempleMosaic, OtherItemsAreNotTaken) {
    enter(kMosaic);
    EXPECT_FALSE(useItemOn("campingKnife", "clue"));
    EXPECT_TRUE(held("campingKnife"));
    EXPECT_FALSE(isOn("clueRevealed", kMosaic));
}

}  // namespace
