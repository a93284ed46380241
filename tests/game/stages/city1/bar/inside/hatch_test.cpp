// The five hatch puzzles' common hatch: locked and hidden at build, opened 750 ms after the
// solve, and what is left once the key has been taken. Each case solves its puzzle by the
// play-script lines a walkthrough uses.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/inside/hatch_room.h"

namespace {

using bar_hatches::HatchRoom;

// Runs each hatch puzzle through the same four tests, fed by a table that names its stage, flags,
// props and solution. Some tests solve the puzzle by its script and watch the hatch open; another
// sets the solved flag and enters, as on a later visit. The flag is set at the solve and the hatch
// follows 750 ms later, so the tests check the two apart.
struct Hatch {
    std::string name;
    std::string stage;
    std::string solvedFlag;
    std::string hatch;
    std::string key;
    std::string solve;  // play-script lines from the stage, up to the solved flag
    bool hiddenOnceKeyTaken;
};

std::ostream& operator<<(std::ostream& out, const Hatch& h) {
    return out << h.name;
}

// The pumps' script ends by waiting for the flag, because the last pull counts only after half a
// second. The other scripts end on the deciding tap or drag, with the flag already set.
const Hatch kHatches[] = {
    {"QuizMachine", "city1-bar-inside-quizMachine", "gameWon", "hatchLit", "hallKey1",
     "tap prop screen\ntap prop answer[index=2]\ntap prop answer[index=4]\ntap prop answer[index=1]\n",
     false},
    {"ButtonPanel", "city1-bar-inside-button", "hatchUnlocked", "hatch", "hallKey2",
     "tap prop button[value=\"4\"]\ntap prop button[value=\"2\"]\ntap prop button[value=\"7\"]\n"
     "tap prop button[value=\"1\"]\n",
     true},
    {"Jukebox", "city1-bar-inside-jukebox", "hatchUnlocked", "hatch", "hallKey3",
     "tap prop light[index=1]\ntap prop light[index=5]\ntap prop light[index=9]\ntap prop light[index=12]\n"
     "tap prop light[index=13]\ntap prop light[index=16]\ntap prop light[index=20]\ntap prop "
     "light[index=24]\n",
     true},
    {"BeerPumps", "city1-bar-inside-bar-pumps", "hatchUnlocked", "hatch", "hallKey4",
     "tap prop pump[index=3]\ntap prop pump[index=1]\ntap prop pump[index=4]\ntap prop pump[index=2]\n"
     "wait flag game-stages-city1-bar-inside-bar-pumps-hatchUnlocked = true max 60\n",
     true},
    {"PokerTable", "city1-bar-inside-hall-upstairsHall-pokerRoom-pokerTable", "hatchUnlocked", "hatch",
     "hallKey5",
     "drag prop card[value=\"7Hearts\"] to centre +-120,-65\ndrag prop card[value=\"QueenClubs\"] to centre "
     "+0,-65\n"
     "drag prop card[value=\"AceDiamonds\"] to centre +120,-65\n",
     false},
};

class HatchPuzzle : public HatchRoom, public ::testing::WithParamInterface<Hatch> {};

TEST_P(HatchPuzzle, ALockedHatchAndItsKeyAreHiddenAtBuild) {
    enter(GetParam().stage);
    EXPECT_FALSE(shown(GetParam().hatch));
    EXPECT_FALSE(shown("key"));
    // The key prop exists while hidden, so its item can be checked before the hatch opens.
    EXPECT_EQ(prop("key").getProperty("inventoryID"), Json(GetParam().key));
}

TEST_P(HatchPuzzle, TheSolveOpensTheHatchThreeQuartersOfASecondLaterAndTheKeyIsTaken) {
    const Hatch& h = GetParam();
    enter(h.stage);
    ASSERT_TRUE(play(h.solve));
    EXPECT_EQ(flag(h.stage, h.solvedFlag), Json(true));
    EXPECT_FALSE(shown("key")) << "not before the hatch opens";
    // 48 frames, just past the 45 that make up 750 ms.
    waitMs(800);
    EXPECT_TRUE(shown(h.hatch));
    EXPECT_TRUE(shown("key"));
    ASSERT_TRUE(play("tap prop key\nexpect item " + h.key + " held\n"));
}

TEST_P(HatchPuzzle, LeavingBeforeTheHatchOpensLeavesItOpenAtTheNextVisit) {
    const Hatch& h = GetParam();
    enter(h.stage);
    ASSERT_TRUE(play(h.solve));
    // Left before the hatch opens, so the wait runs out in another room. On return the solved flag
    // alone must open it.
    enter("city1-bridge-room");
    waitMs(800);
    enter(h.stage);
    EXPECT_TRUE(shown(h.hatch));
    EXPECT_TRUE(shown("key"));
}

TEST_P(HatchPuzzle, OnceTheKeyIsTakenTheNextVisitShowsNoKey) {
    const Hatch& h = GetParam();
    setFlag(h.stage, h.solvedFlag, true);
    // The quiz keeps its start in a second flag, which a played game would have set before the
    // win.
    if (h.solvedFlag == "gameWon") setFlag(h.stage, "gameStarted", true);
    enter(h.stage);
    // No wait is needed: a stage entered with the solved flag set shows the key from the start.
    ASSERT_TRUE(shown("key"));
    ASSERT_TRUE(play("tap prop key\n"));
    EXPECT_TRUE(held(h.key));
    enter("city1-bridge-room");
    enter(h.stage);
    EXPECT_FALSE(shown("key"));
    // The quiz machine and the poker table keep their open hatch in view without the key; for the
    // other three it disappears.
    EXPECT_EQ(shown(h.hatch), !h.hiddenOnceKeyTaken);
}

INSTANTIATE_TEST_SUITE_P(Hatches, HatchPuzzle, ::testing::ValuesIn(kHatches),
                         [](const ::testing::TestParamInfo<Hatch>& info) { return info.param.name; });

}  // namespace
