// The billboard: which items it takes where, the ladder's way up and the poster's scraping.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Tries items and taps on the billboard and checks which flags, props and stages result.
// BillboardUse drops an item on a target, and BillboardClimb sets the flags by hand and taps to
// see where the player lands. The ladderDown flag opens the way up, and paperDown then chooses
// between the poster and the clue behind it. Both flags are kept under the billboard's own stage
// name, even when the scraping happens on the close stage.
const std::string kBillboard = "city1-apartment-street-billboard";

// The field handled says that a room took the drop, not that the item was used up: the scraper on
// the ladder is handled, changes nothing and stays in the inventory. That is why keptItem is a
// separate expectation.
struct UseCase {
    std::string name;
    std::string item;
    std::string target;
    bool handled;
    bool ladderDown;
    bool keptItem;
};

void PrintTo(const UseCase& c, std::ostream* os) {
    *os << c.name;
}

class BillboardUse : public StreetRoom, public ::testing::WithParamInterface<UseCase> {};

TEST_P(BillboardUse, OnlyTheUmbrellaOnTheLadderBringsItDown) {
    const auto& c = GetParam();
    kivo->inventory->pickupItem(c.item, true);
    enter(kBillboard);
    EXPECT_EQ(use(c.item, *prop(c.target)), c.handled);
    // Comparing with true first turns an unset flag into false, so it can be matched against a
    // plain bool.
    EXPECT_EQ(kivo->flags->get(flagOf(kBillboard, "ladderDown")) == Json(true), c.ladderDown);
    EXPECT_EQ(shown("ladderDown"), c.ladderDown);
    EXPECT_EQ(held(c.item), c.keptItem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillboardUse,
    ::testing::Values(UseCase{"UmbrellaOnLadder", "umbrella", "ladder", true, true, false},
                      UseCase{"UmbrellaOnBillboard", "umbrella", "billboard", false, false, true},
                      UseCase{"ScraperOnLadder", "paintScraper", "ladder", true, false, true},
                      UseCase{"ScraperOnBillboard", "paintScraper", "billboard", true, false, true},
                      UseCase{"ScraperOnTheWall", "paintScraper", "background", true, false, true}),
    [](const auto& info) { return info.param.name; });

// The field lands names the stage expected after the tap; kBillboard itself means that the tap led
// nowhere.
struct ClimbCase {
    std::string name;
    bool ladderDown;
    bool paperDown;
    std::string target;
    std::string lands;
};

void PrintTo(const ClimbCase& c, std::ostream* os) {
    *os << c.name;
}

class BillboardClimb : public StreetRoom, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(BillboardClimb, TheLadderLeadsUpOnlyOnceItIsDown) {
    const auto& c = GetParam();
    // Both flags are written before entering, so the stage starts out in the state of the case.
    kivo->flags->set(flagOf(kBillboard, "ladderDown"), c.ladderDown);
    kivo->flags->set(flagOf(kBillboard, "paperDown"), c.paperDown);
    enter(kBillboard);
    EXPECT_EQ(shown("paperUp"), !c.paperDown);
    tap(c.target);
    // The stage change is looked for one frame after the tap, not straight after it.
    stepFrames(1);
    EXPECT_EQ(currentName(), c.lands);
}

// With the ladder up, both targets leave the player in place; with it down, both lead to the close
// stage. Once the poster is off as well, the same tap on the ladder lands on the clue.
INSTANTIATE_TEST_SUITE_P(
    Cases, BillboardClimb,
    ::testing::Values(ClimbCase{"LadderUp", false, false, "ladder", kBillboard},
                      ClimbCase{"LadderUpBillboard", false, false, "billboard", kBillboard},
                      ClimbCase{"LadderDown", true, false, "ladder", kBillboard + "-close"},
                      ClimbCase{"LadderDownBillboard", true, false, "billboard", kBillboard + "-close"},
                      ClimbCase{"PosterOff", true, true, "ladder", kBillboard + "-close-clue"}),
    [](const auto& info) { return info.param.name; });

// Enters the close stage directly, without setting ladderDown, so the scraping is tested apart
// from the climb. Here the scraper is used up, unlike in its uses on the billboard stage.
TEST_F(StreetRoom, TheScraperTakesThePosterOffUpClose) {
    kivo->inventory->pickupItem("paintScraper", true);
    enter(kBillboard + "-close");
    EXPECT_TRUE(use("paintScraper", *prop("poster")));
    stepFrames(1);
    EXPECT_FALSE(held("paintScraper"));
    EXPECT_EQ(kivo->flags->get(flagOf(kBillboard, "paperDown")), Json(true));
    EXPECT_EQ(currentName(), kBillboard + "-close-clue");
}

}  // namespace
