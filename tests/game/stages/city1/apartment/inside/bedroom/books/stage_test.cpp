// The book shelf: grab a book, put it back or swap it with another; the marks follow the numbers
// and the right order shows the clue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Drives the shelf through presses and releases on its props, then checks the stored array, the
// drawn marks, the fades and the clue. The first click picks a book up, and the second either puts
// that book back or swaps it with another. Entry n - 1 of bookPositions is the number of marks
// drawn for book n. Tests that need a given order store the array before they enter the stage.
const char* const kBooks = "city1-apartment-inside-bedroom-books";

class Books : public ApartmentRoom {
  protected:
    static void click(std::size_t n) {
        press("book", n);
        release("book", n);
    }
    static Json positions() { return flag(kBooks, "bookPositions"); }
    // A visual that is not a Group counts as 0 marks, so a wrong kind of visual fails the
    // comparison instead of dereferencing null.
    static std::size_t marks(std::size_t n) {
        auto group = std::dynamic_pointer_cast<engine::display::Group>(prop("lines", n)->getVisual());
        return group ? group->numChildren() : 0;
    }
    // dump() gives JSON text, so a string verb keeps its quotes and the checks compare with
    // "\"grab\"", not "grab".
    static std::string verb(std::size_t n) { return prop("book", n)->getVerb().dump(); }
};

TEST_F(Books, AFreshShelfShowsOneToFiveMarksAndNoClue) {
    enter(kBooks);
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(marks(n), n) << n;
    EXPECT_FALSE(shown("clue"));
}

TEST_F(Books, StoredPositionsAreDrawnAndTheMarksStayCentredOnTheirBook) {
    kivo->flags->set(stageFlag(kBooks, "bookPositions"), Json::array({5, 1, 2, 3, 4}));
    enter(kBooks);
    EXPECT_EQ(marks(1), 5u);
    EXPECT_EQ(marks(2), 1u);
    // Five marks 8 apart, shifted back by half their width: the group sits left of the book.
    const double bookX = prop("book", 1)->getVisual()->x;
    const double groupX = prop("lines", 1)->getVisual()->x;
    // Five marks give 4 * 8 + 6 = 38; half of that is 19, and the 2 added back leaves the group 17
    // left of the book.
    EXPECT_NEAR(groupX, bookX - (4 * 8 + 6) / 2.0 + 2, 1e-6);
}

TEST_F(Books, GrabbingDimsTheBookAndItsMarksAndPuttingItBackOnlyRestoresThem) {
    enter(kBooks);
    click(2);
    EXPECT_NEAR(alpha("lines", 2), 0.25, 1e-6);
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(verb(n), "\"replace\"") << n;
    click(2);
    EXPECT_DOUBLE_EQ(alpha("lines", 2), 1);
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(verb(n), "\"grab\"") << n;
    // Putting a book back writes no flag, so a shelf that was never reordered stays unset.
    EXPECT_TRUE(positions().is_null());
}

TEST_F(Books, ReleasingAnotherBookSwapsTheirNumbersStoresThemAndPutsTheHeldOneBack) {
    enter(kBooks);
    click(1);
    click(4);
    EXPECT_EQ(positions(), Json::array({4, 2, 3, 1, 5}));
    EXPECT_EQ(marks(1), 4u);
    EXPECT_EQ(marks(4), 1u);
    EXPECT_DOUBLE_EQ(alpha("lines", 1), 1);
    EXPECT_EQ(verb(3), "\"grab\"");
    // Entering again shows that the swap is redrawn from the flag and not just left over in the
    // old visuals.
    enter(kBooks);
    EXPECT_EQ(marks(1), 4u);
}

TEST_F(Books, TheRightOrderShowsTheClueAfterASecondAndLaterReleasesDoNothing) {
    kivo->flags->set(stageFlag(kBooks, "bookPositions"), Json::array({3, 1, 4, 2, 5}));
    enter(kBooks);
    // Swapping books 4 and 5 turns 3, 1, 4, 2, 5 into 3, 1, 4, 5, 2, the order that sets
    // bookPositionsCorrect.
    click(4);
    click(5);
    EXPECT_EQ(flag(kBooks, "bookPositionsCorrect"), Json(true));
    EXPECT_TRUE(shown("clue"));
    waitMs(900);
    EXPECT_LT(alpha("clue"), 0.1);
    waitMs(700);
    EXPECT_DOUBLE_EQ(alpha("clue"), 1);
    click(1);
    EXPECT_DOUBLE_EQ(alpha("lines", 1), 1);
    EXPECT_EQ(positions(), Json::array({3, 1, 4, 5, 2}));
    enter(kBooks);
    EXPECT_TRUE(shown("clue"));
    EXPECT_DOUBLE_EQ(alpha("clue"), 1);
}

}  // namespace
