// The 6-by-2 board: the slider walks to neighbouring cells; the last moves must be the path.

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Walks the slider over a board whose cells run 1 to 6 along the top and 7 to 12 below, and checks
// which cells are offered, what is stored and when the case opens. choices() reads the offer from
// the lit cells, and moveTo() makes one whole move and waits until the board is ready again. The
// case opens when the last five cells visited are 1, 2, 8, 9, 3, with the starting cell counted as
// visited.
const char* const kBoard = "city2-house-inside-gun-puzzle";

class GunBoard : public HouseRoom {
  public:
    // The cells whose choices are lit and take a move.
    std::set<int> choices() const {
        // Only fully opaque choices count, so cells still fading in or out are left out. The set
        // makes the comparison independent of prop order.
        std::set<int> lit;
        for (Prop* c : current().getProps("choice"))
            if (alpha(c) == 1) lit.insert(c->getProperty("index").get<int>());
        return lit;
    }
    void moveTo(int cell) {
        // The wait after the tap matters as much as the tap, because a move made while the slider
        // is still travelling is refused.
        const Json point = centreOf(*member("choice", Json{{"index", cell}}));
        tapAt(point);
        stepFrames(40);  // the slide and the fades
    }
};

struct NeighbourCase {
    const char* name;
    int from;
    std::set<int> choices;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardNeighbours : public GunBoard, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(BoardNeighbours, OnlyTheCellsBesideTheSliderAreOffered) {
    set(kBoard, "sliderPosition", GetParam().from);
    enter(kBoard);
    EXPECT_EQ(choices(), GetParam().choices);
}

// The cell below n is n + 6, and cells beside each other differ by 1 within a row only. So 7
// offers 1 and 8 but not 6, which is the far end of the row above, and 3 offers 2, 4 and 9.
INSTANTIATE_TEST_SUITE_P(Cells, BoardNeighbours,
                         ::testing::Values(NeighbourCase{"TopLeftCorner", 1, {2, 7}},
                                           NeighbourCase{"TopRightCorner", 6, {5, 12}},
                                           NeighbourCase{"BottomLeftCorner", 7, {1, 8}},
                                           NeighbourCase{"TopMiddle", 3, {2, 4, 9}},
                                           NeighbourCase{"BottomRightCorner", 12, {6, 11}}),
                         caseName<NeighbourCase>);

TEST_F(GunBoard, ANewSaveStartsInTheFirstCell) {
    enter(kBoard);
    EXPECT_EQ(flag(kBoard, "sliderPosition"), Json(1));
    EXPECT_EQ(choices(), (std::set<int>{2, 7}));
}

TEST_F(GunBoard, ACellThatIsNoNeighbourOnlyClicks) {
    enter(kBoard);
    // Cell 3 lies two columns from the starting cell 1, so the tap must leave both the position
    // and the offer as they were.
    tapAt(centreOf(*member("choice", Json{{"index", 3}})));
    stepFrames(40);
    EXPECT_EQ(flag(kBoard, "sliderPosition"), Json(1));
    EXPECT_EQ(choices(), (std::set<int>{2, 7}));
}

TEST_F(GunBoard, AMoveIsStoredAndOffersTheNewNeighbours) {
    enter(kBoard);
    tapAt(centreOf(*member("choice", Json{{"index", 7}})));
    stepFrames(31);  // the half-second slide
    EXPECT_TRUE(playing("house-gunLightDing"));
    // The new neighbours fade in after the slide, and choices() would miss them if it were read
    // straight away.
    stepFrames(10);
    EXPECT_EQ(flag(kBoard, "sliderPosition"), Json(7));
    EXPECT_EQ(choices(), (std::set<int>{1, 8}));
    enter("city2-house-inside-gun");
    // The gun's own view has one marker per cell, so the seventh one shows that the stored
    // position is shared between the two stages.
    EXPECT_TRUE(prop("slider", 7)->isVisible());
}

TEST_F(GunBoard, NothingIsOfferedWhileTheSliderMoves) {
    enter(kBoard);
    tapAt(centreOf(*member("choice", Json{{"index", 2}})));
    EXPECT_TRUE(choices().empty());
    // A second move while it slides is refused.
    tapAt(centreOf(*member("choice", Json{{"index", 3}})));
    stepFrames(40);
    EXPECT_EQ(flag(kBoard, "sliderPosition"), Json(2));
}

TEST_F(GunBoard, TheLastMovesOfALongerWalkOpenTheCase) {
    // The walk wanders first; only its last five cells count.
    kivo->inventory->pickupItem("glowingBall", true);
    enter(kBoard);
    // With the start, the cells visited are 1, 7, 1, 2, 1, then 2, 8, 9 and finally 3. The last
    // five of these are 1, 2, 8, 9, 3, so the early detour does no harm.
    for (int cell : {7, 1, 2, 1}) moveTo(cell);
    EXPECT_TRUE(flag("city2-house-inside-gun", "frameUnlocked").is_null());
    for (int cell : {2, 8, 9}) moveTo(cell);
    EXPECT_TRUE(flag("city2-house-inside-gun", "frameUnlocked").is_null());
    // The last move is tapped by hand because moveTo() would wait 40 frames, and the state right
    // after the slide is what has to be checked.
    tapAt(centreOf(*member("choice", Json{{"index", 3}})));
    stepFrames(31);
    EXPECT_EQ(flag("city2-house-inside-gun", "frameUnlocked"), Json(true));
    EXPECT_EQ(flag("city2-house-inside-gun", "frameJustUnlocked"), Json(true));
    EXPECT_TRUE(playing("house-gunUnlock"));
    EXPECT_TRUE(choices().empty());
    // Nor do they fade in afterwards, while the case is still to open.
    stepFrames(12);
    for (Prop* c : current().getProps("choice")) EXPECT_LT(alpha(c), 0.05) << c->getProperty("index");
    // That makes 62 frames since the tap: half a second for the slide and about as long again
    // before the view changes to the case.
    stepFrames(19);
    EXPECT_EQ(currentName(), "city2-house-inside-gun");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("glowingBall"));
    // The solved board takes no more moves.
    enter(kBoard);
    EXPECT_TRUE(choices().empty());
    EXPECT_EQ(flag(kBoard, "sliderPosition"), Json(3));
}

TEST_F(GunBoard, TheEarliestSolveComesAfterOneMoveFewerThanThePath) {
    // The slider already stands on cell 1, the first of the path's five cells, so the four moves
    // to 2, 8, 9 and 3 complete it.
    enter(kBoard);
    for (int cell : {2, 8, 9}) moveTo(cell);
    tapAt(centreOf(*member("choice", Json{{"index", 3}})));
    stepFrames(31);
    EXPECT_EQ(flag("city2-house-inside-gun", "frameUnlocked"), Json(true));
}

}  // namespace
