// The coffee table's box: panels keep their two newest shapes, pairs count in either order, and
// the open box gives the third piece once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kivo/tools/hud.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Taps panels and shape buttons, reads the shapes back from the lock's flags and follows an opened
// box to the coffee table. A panel has to be selected first, since shapes go to the selected one;
// each panel has two slots, each with its own flag. When the three pairs match, boxOpen is set and
// the game returns to the table, where that flag decides what a tap on the box does.
const char* const kBox = "city1-apartment-inside-mainRoom-coffeeTable-box-puzzle";
const char* const kTable = "city1-apartment-inside-mainRoom-coffeeTable";

class BoxLock : public ApartmentRoom {
  protected:
    // Tapping the panel selects it, so the shapes that follow go to it in the order given. Tapping
    // one that is already selected keeps it selected.
    static void give(int panel, const std::vector<std::string>& shapes) {
        tap("square", static_cast<std::size_t>(panel));
        for (const auto& s : shapes) tap("button", buttonOf(s));
    }
    // Finds the button by its shape property, so the tests do not depend on the buttons' order.
    // The search ends at the first number without a prop; an unknown shape records a failure and
    // returns 1, which lets the test go on.
    static std::size_t buttonOf(const std::string& shape) {
        for (std::size_t n = 1; prop("button", n); ++n)
            if (prop("button", n)->getProperty("shape") == Json(shape)) return n;
        ADD_FAILURE() << shape;
        return 1;
    }
    static Json slot(int panel, int n) {
        return flag(kBox, "square" + std::to_string(panel) + "Shape" + std::to_string(n));
    }
};

TEST_F(BoxLock, APanelKeepsItsTwoNewestShapesTheNewestInSlotOne) {
    enter(kBox);
    give(1, {"circle"});
    EXPECT_EQ(slot(1, 1), Json("circle"));
    EXPECT_TRUE(slot(1, 2).is_null());
    give(1, {"square"});
    // The second shape fills the empty slot 2. The third goes to slot 1 and moves that slot's
    // shape to slot 2, so circle, square, star leaves star and circle.
    EXPECT_EQ(slot(1, 2), Json("square"));
    give(1, {"star"});
    EXPECT_EQ(slot(1, 1), Json("star"));
    EXPECT_EQ(slot(1, 2), Json("circle"));
    stepFrames(1);
    // The selected panel is drawn in full and the other is all but transparent.
    EXPECT_EQ(alpha("square", 1), 1);
    EXPECT_EQ(alpha("square", 2), 0.01);
    EXPECT_EQ(state("shape", 1), "star");
    EXPECT_TRUE(prop("shape", 1)->isVisible());
    EXPECT_FALSE(prop("shape", 3)->isVisible());
}

TEST_F(BoxLock, AShapeWithNoPanelSelectedIsStoredNowhere) {
    enter(kBox);
    tap("button", buttonOf("circle"));
    for (int panel = 1; panel <= 3; ++panel) EXPECT_TRUE(slot(panel, 1).is_null()) << panel;
}

// The shapes to tap for each panel, panel 1 first, and whether they open the box. A panel left out
// of the list is never tapped and stays empty.
struct PairsCase {
    std::string name;
    std::vector<std::vector<std::string>> panels;
    bool opens;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const PairsCase& c) {
    return out << c.name;
}

class BoxLockPairs : public BoxLock, public ::testing::WithParamInterface<PairsCase> {};

TEST_P(BoxLockPairs, EveryPanelMustHoldItsPairInEitherOrder) {
    enter(kBox);
    for (std::size_t i = 0; i < GetParam().panels.size(); ++i)
        give(static_cast<int>(i) + 1, GetParam().panels[i]);
    // The flag is read right after the last tap; the 600 ms are only for the return to the table.
    EXPECT_EQ(flag(kBox, "boxOpen") == Json(true), GetParam().opens);
    waitMs(600);
    EXPECT_EQ(stageName(), GetParam().opens ? kTable : kBox);
}

// The pairs are circle and star, two squares, and triangle and circle. One wrong shape or one
// empty panel keeps the box shut.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BoxLockPairs,
    ::testing::Values(
        PairsCase{"AsListed", {{"circle", "star"}, {"square", "square"}, {"triangle", "circle"}}, true},
        PairsCase{"Reversed", {{"star", "circle"}, {"square", "square"}, {"circle", "triangle"}}, true},
        PairsCase{"OneWrong", {{"circle", "star"}, {"square", "star"}, {"triangle", "circle"}}, false},
        PairsCase{"LastMissing", {{"circle", "star"}, {"square", "square"}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(BoxLock, TheMapButtonIsHiddenOnTheLock) {
    enter(kBox);
    // Stops the test here if there is no HUD, as the next lines dereference it. The mark is taken
    // off by hand at the end so that it does not stay on the HUD.
    ASSERT_TRUE(kivo->hud);
    EXPECT_TRUE(kivo->hud->isButtonMarkedAsHidden("locations"));
    kivo->hud->markButtonAsUnhidden("locations");
}

TEST_F(BoxLock, TheOpenBoxGivesTheThirdPieceOnceThenRemarks) {
    enter(kTable);
    EXPECT_FALSE(shown("boxOpen"));
    tap("box");
    EXPECT_EQ(stageName(), kBox);
    // Setting the flag directly stands in for solving the lock, which the pair tests cover.
    kivo->flags->set(stageFlag(kBox, "boxOpen"), true);
    enter(kTable);
    EXPECT_TRUE(shown("bluePiece"));
    tap("box");
    EXPECT_TRUE(held("safePiece3"));
    EXPECT_FALSE(shown("bluePiece"));
    // Dropping the piece shows that the box remembers having given it: the next tap only remarks,
    // and the piece stays hidden although it is no longer held.
    kivo->inventory->dropItem("safePiece3");
    tap("box");
    EXPECT_FALSE(held("safePiece3"));
    EXPECT_TRUE(remarked());
    stepFrames(2);
    EXPECT_FALSE(shown("bluePiece"));
}

}  // namespace
