// The temple's entrance: the opening out of reach until the ladder stands, the ladder taken by
// any prop, the flickering lamps and the prop script "light", and where the entrance leads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kivo/navigation/locations.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kEntrance = "world-temple-entrance";
const char* const kTooShort = "|I admire your confidence in me but I'm too short to reach up there.|";

class TempleEntrance : public RoomFixture {};

TEST_F(TempleEntrance, TheOpeningIsOutOfReachUntilTheLadderStands) {
    enter(kEntrance);
    EXPECT_FALSE(shown("ladder"));
    EXPECT_TRUE(shown("ladderArea"));
    tap("opening");
    EXPECT_TRUE(said(kTooShort));
    EXPECT_EQ(current(), kEntrance);
    EXPECT_EQ(stage().getFocus(), nullptr);

    kivo->inventory->pickupItem("ladder", true);
    use("ladder", "ladderArea");
    EXPECT_TRUE(isOn("ladderPlaced", kEntrance));
    EXPECT_TRUE(shown("ladder"));
    EXPECT_FALSE(shown("ladderArea"));
    EXPECT_FALSE(held("ladder"));
    tap("opening");
    EXPECT_EQ(current(), "world-temple-preHiddenRoom");

    enter(kEntrance);
    EXPECT_TRUE(shown("ladder"));
    EXPECT_FALSE(shown("ladderArea"));
}

// The outside entrance keeps a flag of the same name for its own ladder; it opens nothing here.
TEST_F(TempleEntrance, TheOutsideLaddersFlagIsAnotherOne) {
    setFlag("ladderPlaced", true, "world-temple-outside-entrance");
    enter(kEntrance);
    EXPECT_FALSE(shown("ladder"));
    tap("opening");
    EXPECT_EQ(current(), kEntrance);
}

class TempleEntranceLadder : public TempleEntrance, public ::testing::WithParamInterface<const char*> {};

TEST_P(TempleEntranceLadder, IsTakenWhateverPropItIsUsedOn) {
    enter(kEntrance);
    EXPECT_TRUE(useItemOn("ladder", GetParam()));
    EXPECT_TRUE(isOn("ladderPlaced", kEntrance));
    EXPECT_FALSE(held("ladder"));
    EXPECT_TRUE(shown("ladder"));
}

INSTANTIATE_TEST_SUITE_P(Props, TempleEntranceLadder,
                         ::testing::Values("opening", "hall", "clue", "lightLeft", "background"));

TEST_F(TempleEntrance, OtherItemsAreLeftAlone) {
    enter(kEntrance);
    EXPECT_FALSE(useItemOn("staff", "opening"));
    EXPECT_TRUE(held("staff"));
    EXPECT_TRUE(stage().getFlag("ladderPlaced").is_null());
}

TEST_F(TempleEntrance, LeadsBackOutsideAndOnToTheHallTheMainRoomAndTheCarvings) {
    enter(kEntrance);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-temple-outside"));
    EXPECT_EQ(prop("mainRoom")->params()["stage"], Json("world-temple-mainRoom"));
    tap("clue");
    EXPECT_EQ(current(), "world-temple-entrance-clue");
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_EQ(current(), kEntrance);
    tap("hall");
    EXPECT_EQ(current(), "world-temple-hall");
}

// The carvings' view sets the way back alone and leaves the area as it was.
TEST_F(TempleEntrance, TheCarvingsSetNoArea) {
    kivo->locations->setArea("city2");
    stepFrames(5);
    enter("world-temple-entrance-clue");
    stepFrames(5);
    EXPECT_EQ(kivo->locations->getArea().value("id", ""), "city2");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kEntrance));
    enter(kEntrance);
    stepFrames(5);
    EXPECT_EQ(kivo->locations->getArea().value("id", ""), "world");
}

// The lamps and every prop naming the script "light": each step of the flicker a transition of
// 10 to 200 ms toward an alpha of 0.10 to 0.70, begun by the end of the one before.
class TempleEntranceFlicker : public TempleEntrance, public ::testing::WithParamInterface<const char*> {
  protected:
    int steps() {
        const Json n = prop(GetParam())->getProperty("flickerSteps");
        return n.is_number_integer() ? n.get<int>() : 0;
    }
    double lampAlpha() { return prop(GetParam())->getVisual()->alpha; }
};

TEST_P(TempleEntranceFlicker, StepsAtMostOnceAFrameWithinItsRange) {
    enter(kEntrance);
    ASSERT_NE(prop(GetParam()), nullptr);
    EXPECT_GE(steps(), 1);
    // Past the first step, which starts from the definition's alpha.
    while (steps() < 2) stepFrames(1);
    double low = 1, high = 0;
    const int first = steps();
    const int frames = 600;
    for (int frame = 0; frame < frames; ++frame) {
        const int before = steps();
        stepFrames(1);
        ASSERT_LE(steps() - before, 1) << "frame " << frame;
        low = std::min(low, lampAlpha());
        high = std::max(high, lampAlpha());
    }
    // A step lasts at most 200 ms and one frame more.
    EXPECT_GE(steps() - first, frames / 14);
    EXPECT_GE(low, 0.10 - 1e-9);
    EXPECT_LE(high, 0.70 + 1e-9);
    EXPECT_GT(high - low, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Lights, TempleEntranceFlicker,
                         ::testing::Values("lightLeft", "lightRight", "brazier"));

}  // namespace
