// The chest's five dials: states "1" to "5" kept as text, random at first and shared with the
// chest; the right setting opens the drawer and its safe piece.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Sets or draws the dial states, turns dials by press and release, and follows the result from the
// dials' stage to the chest's. Each dial has its own flag on the dials' stage, and the chest's
// buttons are compared with those same values. Solving sets drawerOpen and, after a short delay,
// moves the game to the chest, where the drawer and its piece are checked.
const char* const kChest = "city1-apartment-inside-bedroom-drawerPuzzle";
const char* const kDials = "city1-apartment-inside-bedroom-drawerPuzzle-puzzle";

class DrawerDials : public ApartmentRoom {
  protected:
    static Json dial(std::size_t n) { return flag(kDials, "button" + std::to_string(n) + "State"); }
    // Character n of the string becomes dial n's state, stored as one-character text: "24143" sets
    // dial 4 to "4". It is called before entering the stage, so the build finds valid states and
    // keeps them instead of drawing its own.
    static void setDials(const std::string& states) {
        for (std::size_t n = 1; n <= states.size(); ++n)
            kivo->flags->set(stageFlag(kDials, "button" + std::to_string(n) + "State"),
                             std::string(1, states[n - 1]));
    }
    static void turn(std::size_t n) {
        press("button", n);
        release("button", n);
    }
};

TEST_F(DrawerDials, UnsetDialsAreDrawnAtRandomStoredAndShownTheSameOnTheChest) {
    enter(kDials);
    std::string seen;
    for (std::size_t n = 1; n <= 5; ++n) {
        ASSERT_TRUE(dial(n).is_string()) << n;
        const int drawn = std::stoi(dial(n).get<std::string>());
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, 5);
        EXPECT_EQ(state("button", n), dial(n).get<std::string>());
        seen += dial(n).get<std::string>();
    }
    // The chest must show the drawn digits, and a second visit to the dials must keep them, so a
    // draw happens only while no valid state is stored.
    enter(kChest);
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(state("button", n), std::string(1, seen[n - 1])) << n;
    enter(kDials);
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(dial(n), Json(std::string(1, seen[n - 1]))) << n;
}

TEST_F(DrawerDials, AStrayStoredStateIsDrawnAgain) {
    kivo->flags->set(stageFlag(kDials, "button1State"), "9");
    // The two stray values differ in kind: "9" is text outside 1 to 5, while 3 is a number and not
    // text. The second is judged by its type alone, since a fresh draw may well give "3".
    kivo->flags->set(stageFlag(kDials, "button2State"), 3);
    enter(kDials);
    for (std::size_t n = 1; n <= 2; ++n) {
        ASSERT_TRUE(dial(n).is_string()) << n;
        EXPECT_NE(dial(n), Json("9"));
    }
}

TEST_F(DrawerDials, ATurnAdvancesOneStateAndFiveWrapsToOne) {
    // Dial 1 starts at "5" to cover the wrap, and dial 2 at "1" for the plain step.
    setDials("51234");
    enter(kDials);
    turn(1);
    EXPECT_EQ(dial(1), Json("1"));
    EXPECT_EQ(state("button", 1), "1");
    turn(2);
    EXPECT_EQ(dial(2), Json("2"));
}

TEST_F(DrawerDials, TheRightSettingOpensTheDrawerAndTheChestShowsThePieceUntilTaken) {
    setDials("24143");
    enter(kDials);
    // Dial 4 goes from "4" to "5", which makes the setting 24153 and sets drawerOpen at once.
    turn(4);
    EXPECT_EQ(flag(kDials, "drawerOpen"), Json(true));
    // Solved, the dials no longer turn.
    turn(1);
    EXPECT_EQ(dial(1), Json("2"));
    // The move to the chest comes between 450 and 550 ms after the solving turn, so the solved
    // dials stay in view for a moment.
    waitMs(450);
    EXPECT_EQ(stageName(), kDials);
    waitMs(100);
    EXPECT_EQ(stageName(), kChest);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(shown("bluePiece"));
    // The open chest still shows the digits its dials were set to.
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(state("button", n), std::string(1, "24153"[n - 1])) << n;
    tap("cabinet");
    stepFrames(2);
    EXPECT_EQ(stageName(), kChest);
    EXPECT_TRUE(remarked());
    // Holding safePiece1 is enough to hide the piece on the next frame; the drawer itself stays
    // open.
    kivo->inventory->pickupItem("safePiece1", true);
    stepFrames(1);
    EXPECT_FALSE(shown("bluePiece"));
    EXPECT_TRUE(shown("open"));
}

TEST_F(DrawerDials, TheClosedChestHidesThePieceAndLeadsToTheDials) {
    enter(kChest);
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(shown("bluePiece"));
    tap("cabinet");
    stepFrames(2);
    EXPECT_EQ(stageName(), kDials);
}

}  // namespace
