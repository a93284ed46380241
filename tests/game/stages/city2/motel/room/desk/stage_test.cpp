// The record pieces on the room's desk: laid, dragged and glued once each sits right by the next.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Tests laying four record pieces on the desk, moving them and gluing them together. Each piece
// has a stored position and a Placed flag, and the glue needs all four laid with their distances
// within a margin. Success sets recordFixed, uses up the glue and puts one whole record in place
// of the pieces. Most tests store a layout with square before entering, because the desk builds
// its pieces from the flags.
const char* const kDesk = "city2-motel-room-desk";
const char* const kOutOfPlace = "Hmm, I don't think all the pieces are in the right positions yet.";

class Desk : public MotelTest {
  protected:
    static std::string n(int i) { return std::to_string(i); }
    // Pieces 1 to 4 clockwise round a square of that side, laid or only stored.
    static void square(double side, bool laidAll = true) {
        const double x[] = {200, 200 + side, 200 + side, 200};
        const double y[] = {150, 150, 150 + side, 150 + side};
        for (int i = 1; i <= 4; ++i) {
            setFlag(kDesk, "record" + n(i) + "Position", Json{{"x", x[i - 1]}, {"y", y[i - 1]}});
            if (laidAll || i < 4) setFlag(kDesk, "recordPiece" + n(i) + "Placed", true);
        }
    }
};

TEST_F(Desk, APieceUsedOnTheDeskLiesWhereItWasLetGo) {
    hold("recordPiece3");
    enter(kDesk);
    EXPECT_FALSE(shown("recordPiece", 3));
    ASSERT_TRUE(use("recordPiece3", "prop surface +20,10"));
    EXPECT_FALSE(held("recordPiece3"));
    EXPECT_TRUE(shown("recordPiece", 3));
    EXPECT_EQ(flag(kDesk, "recordPiece3Placed"), true);
    // Where the icon was let go, give or take the icon's own grip.
    EXPECT_NEAR(offsetX(prop("recordPiece", 3)), 20, 25);
    EXPECT_NEAR(offsetY(prop("recordPiece", 3)), 10, 25);
    // The stored place must match the prop exactly, although the drop point itself is only known
    // roughly.
    EXPECT_EQ(flag(kDesk, "record3Position"),
              (Json{{"x", prop("recordPiece", 3).getX()}, {"y", prop("recordPiece", 3).getY()}}));
    // The flag stays null, not false, until the fourth piece is down.
    EXPECT_TRUE(flag(kDesk, "allRecordPiecePlaced").is_null());
}

TEST_F(Desk, WhicheverPieceCompletesTheFourMarksThemAllLaid) {
    // Piece 2 is left for last, so the flag must depend on all four being laid and not on piece 4
    // arriving.
    for (int i : {3, 1, 4}) setFlag(kDesk, "recordPiece" + n(i) + "Placed", true);
    hold("recordPiece2");
    enter(kDesk);
    ASSERT_TRUE(use("recordPiece2", "prop surface"));
    EXPECT_EQ(flag(kDesk, "allRecordPiecePlaced"), true);
}

TEST_F(Desk, APieceAtTheEdgeIsPulledInTillAtMostAQuarterSticksOut) {
    hold("recordPiece1");
    enter(kDesk);
    ASSERT_TRUE(use("recordPiece1", "2,3"));
    // 60-unit pieces keep 0.35 of their size from the edge.
    EXPECT_EQ(flag(kDesk, "record1Position"), (Json{{"x", 21.0}, {"y", 21.0}}));
}

TEST_F(Desk, ADragMovesAPieceAndItsPlaceLasts) {
    square(60);
    enter(kDesk);
    ASSERT_TRUE(play("drag prop recordPiece#2 by 30,20\nwait 2\n"));
    const Json at = flag(kDesk, "record2Position");
    // Piece 2 starts at (260,150), and the drag by 30,20 should bring it to (290,170), give or
    // take one unit.
    EXPECT_NEAR(at["x"].get<double>(), 290, 1);
    EXPECT_NEAR(at["y"].get<double>(), 170, 1);
    enter("city2-motel-room");
    enter(kDesk);
    EXPECT_EQ(flag(kDesk, "record2Position"), at);
}

struct Glue {
    std::string name;
    double side;
    bool holds;
};

std::ostream& operator<<(std::ostream& out, const Glue& c) {
    return out << c.name;
}

class DeskGlue : public Desk, public ::testing::WithParamInterface<Glue> {};

// The side is the distance between neighbouring pieces and is floored before it is compared with
// 55 to 65. So 65.9 counts as 65 and holds, while 54.5 counts as 54 and fails, as does 66.
TEST_P(DeskGlue, TheGlueHoldsOnlyWithEveryDistanceWithinTheMargin) {
    const Glue& c = GetParam();
    square(c.side);
    hold("glue");
    enter(kDesk);
    ASSERT_TRUE(use("glue", "prop surface"));
    // A refusal leaves the flag null, which is not equal to false, so the test asks whether it is
    // true and compares that answer with the expected one.
    EXPECT_EQ(flag(kDesk, "recordFixed") == Json(true), c.holds);
    EXPECT_EQ(held("glue"), !c.holds);
    EXPECT_EQ(caption(), c.holds ? "Yup, that should do it." : kOutOfPlace);
    EXPECT_EQ(shown("fixedRecord"), c.holds);
    EXPECT_EQ(shown("recordPiece", 1), !c.holds);
}

// Distances 60 with a margin of 5, both ends included after the floor.
INSTANTIATE_TEST_SUITE_P(Sides, DeskGlue,
                         ::testing::Values(Glue{"Exact", 60, true}, Glue{"AtTheLowerEnd", 55, true},
                                           Glue{"AtTheUpperEnd", 65, true}, Glue{"FlooredIn", 65.9, true},
                                           Glue{"TooClose", 54.5, false}, Glue{"TooFar", 66, false}),
                         [](const ::testing::TestParamInfo<Glue>& info) { return info.param.name; });

TEST_F(Desk, TheGlueIsRefusedWhileAPieceIsStillHeldWhereverItsPlaceWasStored) {
    // All four stored positions form a perfect square, so the missing Placed flag of piece 4 is
    // the one thing left to refuse the glue.
    square(60, false);
    hold("glue");
    hold("recordPiece4");
    enter(kDesk);
    ASSERT_TRUE(use("glue", "prop surface"));
    EXPECT_TRUE(flag(kDesk, "recordFixed").is_null());
    EXPECT_TRUE(held("glue"));
    EXPECT_EQ(caption(), kOutOfPlace);
}

TEST_F(Desk, TheGluedRecordIsPickedUpOnceAndTheDeskStaysEmpty) {
    square(60);
    hold("glue");
    enter(kDesk);
    ASSERT_TRUE(use("glue", "prop surface"));
    ASSERT_TRUE(tapOn("prop fixedRecord"));
    EXPECT_TRUE(held("record"));
    EXPECT_FALSE(shown("fixedRecord"));
    // The rebuild must bring back neither the whole record nor the loose pieces, or the record
    // could be collected twice.
    enter(kDesk);
    EXPECT_FALSE(shown("fixedRecord"));
    EXPECT_FALSE(shown("glueSet"));
    EXPECT_FALSE(shown("recordPiece", 1));
}

}  // namespace
