// The bar street: chapter 2 steps to 3 on arrival, the tape is gone, the door leads in.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// The chapter is the one stored before arriving, and card tells whether the arrival must set off a
// chapter change.
struct GatewayCase {
    std::string name;
    int chapter;
    bool card;
};

void PrintTo(const GatewayCase& c, std::ostream* os) {
    *os << c.name;
}

class BarStreetGateway : public BarRoom, public ::testing::WithParamInterface<GatewayCase> {};

TEST_P(BarStreetGateway, ChapterTwoStepsToThreeAndTheTapeIsDroppedOnEveryArrival) {
    const auto& c = GetParam();
    kivo->flags->set("currentChapter", c.chapter);
    // The tape is put in the inventory in every case, so its loss is shown not to depend on the
    // chapter.
    kivo->inventory->pickupItem("videoTape", true);
    ASSERT_TRUE(kivo->theatre->changeStage(bar::kStreet));
    stepFrames(2);
    EXPECT_FALSE(held("videoTape"));
    // Only chapter 2 moves on, to 3; chapters 3 and 4 stay as they are, so a later visit never
    // sets the player back.
    EXPECT_EQ(kivo->chapters->getCurrent(), c.chapter == 2 ? 3 : c.chapter);
    EXPECT_EQ(kivo->chapters->isChanging(), c.card);
    // The chapter change needs time to run out before the street can be checked. The 60 frames
    // after it are stepped in every case, to show that nothing starts late.
    if (c.card) waitMs(8000);
    stepFrames(60);
    EXPECT_EQ(stageName(), bar::kStreet);
    EXPECT_FALSE(shown("black"));
    // The street keeps no way back to the stage before it.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarStreetGateway,
                         ::testing::Values(GatewayCase{"ChapterTwo", 2, true},
                                           GatewayCase{"ChapterThree", 3, false},
                                           GatewayCase{"ChapterFour", 4, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BarRoom, TheBarDoorAndThePosterLeadOffTheStreet) {
    enter(bar::kStreet);
    tap("bar");
    stepFrames(2);
    EXPECT_EQ(stageName(), bar::kInside);
    // The first tap led into the bar, so the street is entered again before the poster is tried.
    enter(bar::kStreet);
    tap("poster");
    stepFrames(2);
    EXPECT_EQ(stageName(), "city1-bar-poster");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(bar::kStreet));
}

}  // namespace
