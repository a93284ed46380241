// The island's arrival, corridor, stairs and underground reception: chapter steps, what the
// corridor shows of the cat, fish, key and bookcase, and where each way leads.

#include <gtest/gtest.h>

#include <string>

#include "kivo/presentation/chapters.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Follows the player from the island's arrival to the underground by setting a chapter, flags or
// inventory, entering a stage and checking what it shows or where a press leads. Chapter changes
// happen on entry and can take the player through an interlude, so those tests step frames until
// the stage is current again. The corridor combines its own bookcase flags with the bowls' fish
// flags and the inventory's pickup record, all of which must be in place before it is entered if
// its first look depends on them.
const char* const kCorridor = "world-island-house-corridor";
const char* const kBowls = "world-island-house-corridor-bowls";

class Island : public RoomFixture {
  protected:
    // Released without a stage change running, the way a player's tap lands.
    void releaseOn(std::string_view id) {
        press(id);
        release(id);
        // A change of stage set off by the release needs frames to take effect before current() is
        // read.
        stepFrames(2);
    }
};

TEST_F(Island, ArrivalInChapterSevenStepsToEightAndThenReveals) {
    // Seven is the chapter before the island's, so entering moves it on to 8. The next test starts
    // at 8 and must stay there.
    kivo->chapters->setCurrent(7);
    // An item held before the chapter step shows that the step does not empty the inventory.
    kivo->inventory->pickupItem("toothpick", true);
    enter("world-island");
    EXPECT_EQ(kivo->chapters->getCurrent(), 8);
    // The first five frames run whatever current() says, because it can still name the island
    // before the interlude takes over. After that the loop ends once the island is back, or at
    // 1500 frames, and the assertion below catches a timeout.
    for (int i = 0; i < 1500 && (i < 5 || current() != "world-island"); ++i) stepFrames(1);
    ASSERT_EQ(current(), "world-island");
    EXPECT_FALSE(shown("black"));
    EXPECT_TRUE(isOn("introTextSeen", "world-island"));
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("toothpick"));
}

TEST_F(Island, ArrivalInAnotherChapterStepsNothing) {
    kivo->chapters->setCurrent(8);
    enter("world-island");
    EXPECT_EQ(kivo->chapters->getCurrent(), 8);
    EXPECT_FALSE(shown("black"));
}

// What the corridor shows of the cat's story.
struct CatCase {
    const char* name;
    // The state set up before entering; the next three fields are what the corridor must then
    // show.
    bool fishPlaced, fishEaten, keyTaken;
    bool fish, cat, key;
};

void PrintTo(const CatCase& c, std::ostream* os) {
    *os << c.name;
}

class CorridorCat : public Island, public ::testing::WithParamInterface<CatCase> {};

TEST_P(CorridorCat, ShowsTheFishCatAndKeyOfItsState) {
    const auto& c = GetParam();
    if (c.fishPlaced) setFlag("fishPlaced", true, kBowls);
    if (c.fishEaten) setFlag("fishEaten", true, kBowls);
    if (c.keyTaken) {
        // Picking up and dropping leaves a key that was once taken but is no longer held, as after
        // its use. The corridor must not show it again merely because the inventory lacks it.
        kivo->inventory->pickupItem("islandKey", true);
        kivo->inventory->dropItem("islandKey");
    }
    enter(kCorridor);
    EXPECT_EQ(shown("fish"), c.fish);
    EXPECT_EQ(shown("cat"), c.cat);
    EXPECT_EQ(shown("key"), c.key);
}

// The placed flag stays set once the fish is eaten, so in the last two cases it must not bring the
// fish back. Taking the key removes the key alone and the cat stays.
INSTANTIATE_TEST_SUITE_P(States, CorridorCat,
                         ::testing::Values(CatCase{"EmptyBowl", false, false, false, false, false, false},
                                           CatCase{"FishInTheBowl", true, false, false, true, false, false},
                                           CatCase{"FishEaten", true, true, false, false, true, true},
                                           CatCase{"KeyTakenAndUsed", true, true, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Island, TheBookcaseLeadsToItsPuzzleUntilOpenThenToTheStairs) {
    enter(kCorridor);
    releaseOn("bookcase");
    EXPECT_NE(current(), "world-island-house-corridor-stairs");
    enter(kCorridor);
    // Set after the room was entered, so the bookcase has to follow the flag as it stands at the
    // press and not as it was on arrival.
    setFlag("bookcaseUnlocked", true, kCorridor);
    releaseOn("bookcase");
    EXPECT_EQ(current(), "world-island-house-corridor-stairs");
}

TEST_F(Island, TheBookcaseSwingsOpenOnceThenStandsOpen) {
    setFlag("bookcaseUnlocked", true, kCorridor);
    // One flag keeps the bookcase open for good, the other asks for a single reveal. Entering
    // clears the second, which is why the next visit does not play the swing again.
    setFlag("bookcaseJustUnlocked", true, kCorridor);
    enter(kCorridor);
    EXPECT_FALSE(isOn("bookcaseJustUnlocked", kCorridor));
    EXPECT_EQ(prop("bookcase")->getVerb(), Json("walkThrough"));
    auto* anim = dynamic_cast<Animation*>(prop("bookcaseAnim"));
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->isPaused());
    // Long enough for the swing to reach its end and pause.
    stepFrames(120);
    EXPECT_TRUE(anim->isPaused());  // holding the last picture
    enter("world-island-house-corridor-stairs");
    enter(kCorridor);
    // The prop is looked up again because the earlier pointer belongs to the previous visit.
    anim = dynamic_cast<Animation*>(prop("bookcaseAnim"));
    EXPECT_TRUE(anim->isPaused());
    // Paused alone could also mean stopped on the first picture; the frame number shows that it is
    // the open one.
    EXPECT_EQ(anim->getFrame(), anim->countFrames());
}

TEST_F(Island, AnEmptyCatBedOnlyRemarks) {
    enter(kCorridor);
    // No fish has been eaten in this test, so the bed is empty and the press gives a remark
    // instead of a close-up.
    releaseOn("catBed");
    EXPECT_EQ(current(), kCorridor);
    EXPECT_TRUE(kivo->messages->isVisible());
}

TEST_F(Island, TheStairsStepToChapterNineAndLeadToTheLaserDoorAsItStands) {
    kivo->chapters->setCurrent(8);
    enter("world-island-house-corridor-stairs");
    EXPECT_EQ(kivo->chapters->getCurrent(), 9);
    // The same wait as on arrival: at least five frames so the interlude can begin, then until the
    // stairs are current again.
    for (int i = 0; i < 1500 && (i < 5 || current() != "world-island-house-corridor-stairs"); ++i)
        stepFrames(1);
    ASSERT_EQ(current(), "world-island-house-corridor-stairs");
    EXPECT_FALSE(shown("black"));
    // This test did not come through the corridor, so the way back cannot rest on a visit made
    // here.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kCorridor));
}

TEST_F(Island, TheReceptionDoorsOpenOnTheFirstPressAndLeadOnTheSecond) {
    enter("world-island-underground-reception");
    EXPECT_FALSE(shown("doorsOpen"));
    EXPECT_EQ(prop("doors")->getVerb(), Json("open"));
    // The doors act on the press, before any release: the first press opens them and changes their
    // verb, but leaves the player in the reception.
    press("doors");
    stepFrames(2);
    EXPECT_TRUE(shown("doorsOpen"));
    EXPECT_EQ(prop("doors")->getVerb(), Json("walkThrough"));
    EXPECT_EQ(current(), "world-island-underground-reception");
    // Ends the first press so that the next one counts as new.
    release("doors");
    stepFrames(2);
    press("doors");
    stepFrames(2);
    EXPECT_EQ(current(), "world-island-underground");
    enter("world-island-underground-reception");
    // The doors stay open across visits, so a returning player needs just one press.
    EXPECT_TRUE(shown("doorsOpen"));
    EXPECT_EQ(prop("doors")->getVerb(), Json("walkThrough"));
}

}  // namespace
