// The street's arrival: the letter scraps give way to the postcard once, and chapter 1 steps to 2.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "kivo/presentation/chapters.h"
#include "kivo/tools/hud.h"
#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Enters the street in different states and checks what arrival does to the inventory, the props
// and the chapter. This test covers the one-time swap of scraps for postcard, the next reads flags
// left by the billboard and the door, and StreetGateway covers the chapter card. The fixture
// starts at chapter 2, so the first two tests arrive without the card. Later visits go through the
// shop, so that the street is entered anew.
TEST_F(StreetRoom, ArrivalSwapsTheScrapsForThePostcardSilentlyAndOnlyOnce) {
    kivo->inventory->pickupItem("scrapOfLetter1", true);
    kivo->inventory->pickupItem("scrapOfLetter2", true);
    enter("city1-apartment-street");
    EXPECT_FALSE(held("scrapOfLetter1"));
    EXPECT_FALSE(held("scrapOfLetter2"));
    EXPECT_TRUE(held("postcard"));
    EXPECT_FALSE(kivo->messages->currentlyHasMessage()) << "the postcard comes without a message";
    // The assembled letter comes apart: its group is written unlocked.
    const Json locks = kivo->flags->get("flyers-locks");
    // Checked first because looking up a key in a Json value that is not an object throws.
    ASSERT_TRUE(locks.is_object()) << locks.dump();
    // The default is null, so a missing group fails just as a locked one does.
    EXPECT_EQ(locks.value("inventoryItem-scrapOfLetter", Json()), Json(false)) << locks.dump();

    // Given back by other means, the scraps stay on a later visit.
    kivo->inventory->pickupItem("scrapOfLetter1", true);
    enter("city1-apartment-street-shop");
    enter("city1-apartment-street");
    EXPECT_TRUE(held("scrapOfLetter1"));
    EXPECT_TRUE(held("postcard"));
}

TEST_F(StreetRoom, TheStreetShowsWhatTheBillboardAndDoorLeft) {
    enter("city1-apartment-street");
    EXPECT_TRUE(shown("ladderUp"));
    EXPECT_FALSE(shown("paperDown"));
    EXPECT_FALSE(shown("doorOpen"));
    EXPECT_FALSE(shown("black"));
    // Written while the street is showing; the props are compared after the trip to the shop and
    // back.
    kivo->flags->set(flagOf("city1-apartment-street-billboard", "ladderDown"), true);
    kivo->flags->set(flagOf("city1-apartment-street-billboard", "paperDown"), true);
    kivo->flags->set(flagOf("city1-apartment-street-door", "doorUnlocked"), true);
    enter("city1-apartment-street-shop");
    enter("city1-apartment-street");
    EXPECT_FALSE(shown("ladderUp"));
    EXPECT_TRUE(shown("paperDown"));
    EXPECT_TRUE(shown("doorOpen"));
}

// The field transitions is the player's setting, and card tells whether the chapter card is
// expected. They are separate because the card must come at chapter 1 whether the setting is on or
// off.
struct GatewayCase {
    std::string name;
    int chapter;
    bool transitions;
    bool card;
};

void PrintTo(const GatewayCase& c, std::ostream* os) {
    *os << c.name;
}

class StreetGateway : public StreetRoom, public ::testing::WithParamInterface<GatewayCase> {};

// The card's times: it hands back 7500 ms after it starts.
TEST_P(StreetGateway, ChapterOneStepsToTwoOnArrivalAndTheStreetComesBackUncovered) {
    const auto& c = GetParam();
    Pockle.Settings.set("stageTransitionsEnabled", c.transitions, true);
    // Replaces the chapter 2 that the fixture's SetUp wrote.
    kivo->flags->set("currentChapter", c.chapter);
    // Shown beforehand, so the last check is about the HUD's state after arrival and not about how
    // the test began.
    kivo->hud->show();
    ASSERT_TRUE(kivo->theatre->changeStage("city1-apartment-street"));
    stepFrames(2);
    // Chapter 1 becomes 2, while 2 and 3 stay as they were.
    EXPECT_EQ(kivo->chapters->getCurrent(), c.chapter == 1 ? 2 : c.chapter);
    EXPECT_EQ(kivo->chapters->isChanging(), c.card);
    // Waits 500 ms beyond the card's 7500 ms; cases without a card skip the wait.
    if (c.card) waitMs(8000);
    // Runs in all cases, so the black cover and the HUD are given time to settle with or without a
    // card.
    stepFrames(60);
    EXPECT_EQ(currentName(), "city1-apartment-street");
    EXPECT_FALSE(shown("black"));
    EXPECT_TRUE(kivo->hud->isVisible()) << "the HUD is back once the card has gone";
}

// ChapterOneWithTransitions and LaterChapter both have transitions on but differ in the card, so
// the chapter decides and not the setting.
INSTANTIATE_TEST_SUITE_P(Cases, StreetGateway,
                         ::testing::Values(GatewayCase{"ChapterOne", 1, false, true},
                                           GatewayCase{"ChapterOneWithTransitions", 1, true, true},
                                           GatewayCase{"ChapterTwoAlready", 2, false, false},
                                           GatewayCase{"LaterChapter", 3, true, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
