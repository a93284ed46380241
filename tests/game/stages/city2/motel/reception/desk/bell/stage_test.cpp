// The reception bell: mended piece by piece, then each ring adds a dot to the chosen position.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/seen_check.h"
#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Mends the bell with three pieces and then uses it to enter a code of dots, six positions holding
// 0 to 2 each. The repair stage, chosen position, dots and open box are stored as flags of the
// bell stage, and the desk reads the same repair stage. A ring adds a dot at the chosen position,
// and when the dots match the solution the box opens with the card inside. Tests about ringing
// call fixed() before entering to skip the repair.
const char* const kBell = "city2-motel-reception-desk-bell";
const char* const kOutOfOrder = "I think I need to put another piece of the bell in first.";

class Bell : public MotelTest {
  protected:
    static int bellStage() { return flag(kBell, "bellStage").get<int>(); }
    // Returns the index of the one visible look, 0 when none is visible and -1 when several are,
    // so overlapping looks fail the comparison.
    static int shownLook() {
        int look = 0;
        for (Prop* p : here().getProps("bellStage"))
            if (p->isVisible()) look = look ? -1 : p->getProperty("index").get<int>();
        return look;
    }
    static void ring(int times) {
        for (int n = 0; n < times; ++n) ASSERT_TRUE(tapOn("prop bellPressed"));
    }
    // Sets the stage and the fixed flag together, the state that fitting the last piece leaves
    // behind.
    static void fixed() {
        setFlag(kBell, "bellStage", 4);
        setFlag(kBell, "bellFixed", true);
    }
};

TEST_F(Bell, PiecesGoInOnlyAsTwoOneThreeAndOutOfOrderOnesStayHeld) {
    for (const char* piece : {"bellPiece1", "bellPiece2", "bellPiece3"}) hold(piece);
    enter(kBell);
    EXPECT_EQ(shownLook(), 1);
    // The bell starts at stage 1 and takes piece 2 first, so piece 1 is refused and stays held.
    ASSERT_TRUE(use("bellPiece1", "prop surface"));
    EXPECT_EQ(caption(), kOutOfOrder);
    EXPECT_TRUE(held("bellPiece1"));
    EXPECT_EQ(bellStage(), 1);
    ASSERT_TRUE(use("bellPiece2", "prop surface"));
    EXPECT_FALSE(held("bellPiece2"));
    EXPECT_EQ(bellStage(), 2);
    EXPECT_EQ(shownLook(), 2);
    // The pieces can be used on the bell itself as well as on the surface around it.
    ASSERT_TRUE(use("bellPiece3", "prop bellPressed"));
    EXPECT_TRUE(held("bellPiece3")) << "piece 1 comes second";
    ASSERT_TRUE(use("bellPiece1", "prop surface"));
    ASSERT_TRUE(use("bellPiece3", "prop surface"));
    EXPECT_EQ(bellStage(), 4);
    EXPECT_EQ(shownLook(), 4);
    EXPECT_EQ(flag(kBell, "bellFixed"), true);
}

TEST_F(Bell, TheDeskAndTheCloseUpMendTheSameBell) {
    hold("bellPiece2");
    hold("bellPiece1");
    enter("city2-motel-reception-desk");
    // Fitted at the desk, the piece shows in the close-up too; the next one is fitted there and
    // shows back at the desk.
    ASSERT_TRUE(use("bellPiece2", "prop surface"));
    EXPECT_EQ(shownLook(), 2);
    enter(kBell);
    EXPECT_EQ(shownLook(), 2);
    ASSERT_TRUE(use("bellPiece1", "prop surface"));
    enter("city2-motel-reception-desk");
    EXPECT_EQ(shownLook(), 3);
}

TEST_F(Bell, AnUnmendedBellIsSilentAndSaysSoOnTheRelease) {
    enter(kBell);
    ASSERT_TRUE(tapOn("prop bellPressed"));
    EXPECT_FALSE(kivo->audio->isPlaying("motel-bellRing1"));
    EXPECT_EQ(caption(), "I'll need to fix the bell before I can ring it.");
    EXPECT_EQ(flag(kBell, "currentDots"), Json::array({0, 0, 0, 0, 0, 0}));
}

TEST_F(Bell, EachRingAddsADotToTheChosenPositionAndTwoGoesBackToNone) {
    fixed();
    enter(kBell);
    EXPECT_EQ(alphaOf("arrow", 1), 1);
    ASSERT_TRUE(tapOn("prop button#3"));
    EXPECT_EQ(flag(kBell, "currentArrow"), 3);
    EXPECT_EQ(alphaOf("arrow", 3), 1);
    EXPECT_EQ(alphaOf("arrow", 1), 0.01);
    ring(1);
    EXPECT_EQ(flag(kBell, "currentDots"), Json::array({0, 0, 1, 0, 0, 0}));
    // The dots of position 3 are the 5th and 6th of the family.
    EXPECT_TRUE(shown("dot", 5));
    EXPECT_FALSE(shown("dot", 6));
    // The position counts 0, 1, 2 and then 0 again, so the third ring clears both dots.
    ring(1);
    EXPECT_TRUE(shown("dot", 6));
    ring(1);
    EXPECT_EQ(flag(kBell, "currentDots"), Json::array({0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(shown("dot", 5));
    enter(kBell);
    EXPECT_EQ(alphaOf("arrow", 3), 1) << "the choice lasts";
}

TEST_F(Bell, TheEleventhRingStartsAgainAtOneStoppingOneToNine) {
    fixed();
    enter(kBell);
    Prop& bell = prop("bellPressed");
    // The taps run with no frame between them, so all ten ring sounds are still playing when they
    // are checked.
    for (int n = 1; n <= 10; ++n) tapNow(bell);
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(kivo->audio->isPlaying("motel-bellRing" + std::to_string(n))) << n;
    // The eleventh press comes back to the first sound and stops 2 to 9, while the tenth rings on.
    pressNow(bell, "justPressed");
    EXPECT_TRUE(kivo->audio->isPlaying("motel-bellRing1"));
    for (int n = 2; n <= 9; ++n)
        EXPECT_FALSE(kivo->audio->isPlaying("motel-bellRing" + std::to_string(n))) << n;
    EXPECT_TRUE(kivo->audio->isPlaying("motel-bellRing10"));
    pressNow(bell, "justReleased");
}

TEST_F(Bell, TheRightDotsOpenTheBoxAfterItsSoundsAndRingingThenChangesNothing) {
    fixed();
    // One dot short at position 6, which is the chosen one, so a single ring completes the code.
    setFlag(kBell, "currentDots", Json::array({1, 2, 2, 1, 1, 1}));
    setFlag(kBell, "currentArrow", 6);
    enter(kBell);
    EXPECT_FALSE(shown("hatch"));
    ring(1);
    // The unlock is stored at once. The box itself is still closed after 1200 ms and open by 1600
    // ms.
    EXPECT_EQ(flag(kBell, "hatchUnlocked"), true);
    waitMs(1200);
    EXPECT_FALSE(shown("card"));
    waitMs(400);
    EXPECT_TRUE(shown("hatch"));
    EXPECT_TRUE(shown("card"));
    ring(1);
    // Without the lock on an open box, this ring would have taken position 6 from 2 back to 0.
    EXPECT_EQ(flag(kBell, "currentDots"), Json::array({1, 2, 2, 1, 1, 2}));
    enter("city2-motel-reception-desk");
    enter(kBell);
    EXPECT_TRUE(shown("hatch")) << "open at once on a later build";
    EXPECT_TRUE(shown("card"));
}

TEST_F(Bell, OnlyAsManyPositionsAsTheSolutionHoldsAreCompared) {
    // Shortens the solution to one position before the stage is built. The ring brings position 1
    // from 0 to 1, and the twos in the other five are not compared.
    changeDefinition("city2/motel/reception/desk/bell", [](Json& d) { d["data"]["requiredSequence"] = {1}; });
    fixed();
    setFlag(kBell, "currentDots", Json::array({0, 2, 2, 2, 2, 2}));
    enter(kBell);
    ring(1);
    EXPECT_EQ(flag(kBell, "hatchUnlocked"), true);
}

TEST_F(Bell, TheTorchShowsTheCardsClueInPlaceOnlyOnceTheBoxIsOpen) {
    hold("uvTorch");
    enter(kBell);
    // With the box still closed the torch does nothing; the unlock is then stored and the stage
    // entered again to open it.
    ASSERT_TRUE(use("uvTorch", "prop surface"));
    EXPECT_FALSE(shown("cardClue"));
    setFlag(kBell, "hatchUnlocked", true);
    enter(kBell);
    ASSERT_TRUE(use("uvTorch", "prop card"));
    EXPECT_TRUE(shown("cardClue"));
    EXPECT_TRUE(held("uvTorch"));
}

// The desk's bell shows how far it is mended; the link to its close-up must not hide that look.
TEST_F(Bell, TheDeskShowsTheBellAsMendedSoFar) {
    for (int look = 1; look <= 4; ++look) {
        setFlag(kBell, "bellStage", look);
        enter("city2-motel-reception-desk");
        testing_support::stepFrames(1);
        ASSERT_EQ(shownLook(), look);
        for (Prop* p : here().getProps("bellStage"))
            EXPECT_TRUE(!p->isVisible() || seen_check::seenAt(*p)) << look;
        ASSERT_TRUE(tapOn("prop bell"));
        EXPECT_EQ(stageName(), kBell);
    }
}

}  // namespace
