// The dots: the cross plate laid where it is used and dragged about inside the dots' bounds.

#include <gtest/gtest.h>

#include "tests/game/seen_check.h"
#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// Lays the cross plate on the dots, drags it about and checks where it stops, what is remembered
// and when the hidden figures can be read. Positions are offsets from the content centre
// throughout. One flag says that the plate is laid, and a second holds its position, which only a
// drag writes. Tests leave for the bedroom and return to make the stage rebuild itself from those
// two flags.
const char* const kDots = "city2-house-inside-bedroom-dots";

class Dots : public HouseRoom {
  protected:
    // The plate's centre as an offset from the content centre.
    static std::pair<double, double> plateAt() {
        const auto& screen = engine::display::Display::current();
        const auto& v = prop("plate")->getVisual();
        return {v->x - screen.contentCenterX(), v->y - screen.contentCenterY()};
    }
    // Half sizes come from the drawn picture, so the expected stops follow the plate's real size
    // and not a number repeated here.
    static double halfWidth() { return prop("plate")->getVisual()->contentBounds().width() / 2; }
    static double halfHeight() { return prop("plate")->getVisual()->contentBounds().height() / 2; }
};

TEST_F(Dots, ThePlateIsAbsentUntilLaidWhereItIsUsed) {
    enter(kDots);
    EXPECT_FALSE(shown("plate"));
    give("crossPlate");
    // The result is dropped on purpose: the call only separates earlier sounds from those of the
    // use below.
    sounds();
    useAt("crossPlate", 40, 20);
    EXPECT_TRUE(shown("plate"));
    EXPECT_FALSE(held("crossPlate"));
    EXPECT_TRUE(isOn("platePlaced", kDots));
    EXPECT_TRUE(has(sounds(), "house-clink2"));
    EXPECT_EQ(plateAt(), std::make_pair(40.0, 20.0));
    // Laying the plate stores no position. Only the drag test below finds one.
    EXPECT_TRUE(flag("platePosition", kDots).is_null());
}

TEST_F(Dots, APlateLaidAgainstAnEdgeIsKeptInside) {
    enter(kDots);
    give("crossPlate");
    useAt("crossPlate", -230, 130);
    const auto [x, y] = plateAt();
    // The limit holds for the plate's edge, not its centre. With a plate 80 wide, the centre could
    // go no further left than -237 + 40 = -197, although -230 was asked for.
    EXPECT_DOUBLE_EQ(x, -237 + halfWidth());
    EXPECT_DOUBLE_EQ(y, 135 - halfHeight());
}

TEST_F(Dots, OtherItemsAreNotTaken) {
    enter(kDots);
    give("ring");
    useAt("ring", 0, 0);
    EXPECT_TRUE(held("ring"));
    EXPECT_FALSE(shown("plate"));
}

TEST_F(Dots, ALaidPlateNeverDraggedComesBackWhereTheDefinitionPutsIt) {
    setFlag("platePlaced", true, kDots);
    enter(kDots);
    const auto defined = plateAt();
    give("crossPlate");
    useAt("crossPlate", 60, 30);
    enter("city2-house-inside-bedroom");
    enter(kDots);
    // The spot at 60, 30 was never stored, so the rebuilt stage falls back to the place in the
    // definition.
    EXPECT_EQ(plateAt(), defined);
}

// Drags by an offset from the plate's start at the centre, and where its centre stops.
struct DragCase {
    const char* name;
    double dx, dy;
    const char* clampX;  // "" free, "left", "right"
    const char* clampY;  // "" free, "top", "bottom"
};

// Lets googletest report a failing case by its name.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class PlateDrag : public Dots, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PlateDrag, FollowsThePointerWithinTheBoundsAndIsRemembered) {
    const auto& c = GetParam();
    setFlag("platePlaced", true, kDots);
    enter(kDots);
    const auto [sx, sy] = plateAt();
    // The drag begins at the plate's own centre, so the press is sure to land on it.
    drag(sx, sy, sx + c.dx, sy + c.dy);
    const auto [x, y] = plateAt();
    const std::string cx = c.clampX, cy = c.clampY;
    // The bounds are not symmetric: x runs from -237 to 230 and y from -147 to 135. Each axis is
    // limited separately, so the RightEdge case stops in x but still moves its full 10 in y.
    const double wantX = cx == "left" ? -237 + halfWidth() : cx == "right" ? 230 - halfWidth() : sx + c.dx;
    const double wantY = cy == "top" ? -147 + halfHeight() : cy == "bottom" ? 135 - halfHeight() : sy + c.dy;
    EXPECT_DOUBLE_EQ(x, wantX);
    EXPECT_DOUBLE_EQ(y, wantY);
    const Json stored = flag("platePosition", kDots);
    ASSERT_TRUE(stored.is_object());
    enter("city2-house-inside-bedroom");
    enter(kDots);
    // The place that returns is the limited one, not the point where the pointer let go.
    EXPECT_EQ(plateAt(), std::make_pair(x, y));
}

INSTANTIATE_TEST_SUITE_P(Drags, PlateDrag,
                         ::testing::Values(DragCase{"Free", -60, -20, "", ""},
                                           DragCase{"LeftEdge", -400, 0, "left", ""},
                                           DragCase{"RightEdge", 400, 10, "right", ""},
                                           DragCase{"TopEdge", 0, -300, "", "top"},
                                           DragCase{"BottomRightCorner", 500, 400, "right", "bottom"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dots read as figures only through the plate's window: not bare, not with the plate
// elsewhere, only with it laid over them.
TEST_F(Dots, TheFiguresReadOnlyThroughThePlateLaidOverThem) {
    enter(kDots);
    // The bare pattern's clue text may be missing, in which case it counts as empty; it must
    // contain none of the three figures.
    for (const char* figure : {"1", "2", "3"})
        EXPECT_EQ(prop("dotPattern")->getParams().value("clue", "").find(figure), std::string::npos);
    EXPECT_FALSE(shown("reading"));
    // With no stored position, the plate lies where the definition puts it, away from the figures.
    setFlag("platePlaced", true, kDots);
    enter(kDots);
    EXPECT_FALSE(shown("reading")) << "the plate lies elsewhere";
    const auto [sx, sy] = plateAt();
    // The reading has a position even while hidden, and that spot is the target for the plate's
    // centre.
    const auto [rx, ry] = offsetOf("reading");
    drag(sx, sy, rx, ry);
    EXPECT_TRUE(shown("reading"));
    EXPECT_TRUE(seen_check::seenAt(*prop("reading")));
    enter("city2-house-inside-bedroom");
    enter(kDots);
    EXPECT_TRUE(shown("reading")) << "the plate stays where it was left";
    // The plate now rests on the reading, so the next drag has to start from there; moving it 100
    // across and 60 down uncovers the figures.
    drag(rx, ry, rx + 100, ry + 60);
    EXPECT_FALSE(shown("reading"));
}

}  // namespace
