// The room off the alley: a flickering light and a television with nothing on.

#include <gtest/gtest.h>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

const char* const kAlleyRoom = "city1-apartment-alleyRoom";

class AlleyRoom : public ApartmentRoom {};

TEST_F(AlleyRoom, TheLightFlickersAndTheTelevisionOnlyRemarks) {
    enter(kAlleyRoom);
    EXPECT_FALSE(shown("clueBackground"));
    EXPECT_FALSE(shown("dot"));
    double brightest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        brightest = std::max(brightest, alpha("light"));
    }
    EXPECT_GT(brightest, 0.5);
    tap("tv");
    EXPECT_EQ(stageName(), kAlleyRoom);
    EXPECT_TRUE(remarked());
    // The tape is not taken; the television answers as to a touch.
    useOn("videoTape", "tv");
    EXPECT_TRUE(held("videoTape"));
    EXPECT_EQ(stageName(), kAlleyRoom);
}

TEST_F(AlleyRoom, WithTheCluePlayingTheStaticGoesTheDotsShowAndTheTelevisionOpens) {
    kivo->flags->set(stageFlag(kAlleyRoom, "cluePlaying"), true);
    enter(kAlleyRoom);
    EXPECT_FALSE(shown("static"));
    EXPECT_TRUE(shown("clueBackground"));
    EXPECT_TRUE(shown("dot"));
    tap("tv");
    EXPECT_EQ(stageName(), "city1-apartment-alleyRoom-tv");
    EXPECT_TRUE(shown("dot"));
}

}  // namespace
