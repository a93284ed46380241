/*
 * Checks the maths helpers that game code uses for angles, ranges, vectors, hit tests, polygons,
 * scaling and grid positions. Most checks are tables of named rows that call the static methods
 * directly, with one test tying them to the shared Pockle.Maths object. Coordinates follow the
 * screen, with y growing downwards, and angles are in degrees, clockwise from straight up, unless
 * a method takes radians. Points, bounds and many numbers are optional: missing input gives an
 * empty result or a plain "no", and the tables check this beside the ordinary values.
 */
#include "kivo/libs/maths/maths_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/runtime/property_target.h"
#include "kivo/libs/pockle.h"

using pockle::MathsLibrary;
using Point = MathsLibrary::Point;
using Bounds = MathsLibrary::Bounds;
using M = MathsLibrary;

namespace {

// Results that pass through sines, roots or divisions are compared within this margin; exact
// comparison is kept for values that come out without rounding.
constexpr double eps = 1e-9;

// Stands in for a display object by keeping its properties in a Json object, so a test can leave
// out a property or give it the wrong type.
class FakeObject : public engine::PropertyTarget {
  public:
    explicit FakeObject(Json properties) : _properties(std::move(properties)) {}
    bool hasProperty(std::string_view name) const override { return _properties.contains(name); }
    Json get(std::string_view name) const override {
        // Asks first because the object is const here and a const lookup cannot add an absent
        // name. A missing property reads as null.
        return hasProperty(name) ? _properties[std::string(name)] : Json();
    }
    // Accepts any name and value and reports success, so it cannot be used to test a refused
    // write.
    bool set(std::string_view name, const Json& value) override {
        _properties[std::string(name)] = value;
        return true;
    }

  private:
    Json _properties;
};

struct NumberCase {
    const char* what;
    // Optional on both sides, so one row type serves methods that return a plain number as well as
    // those that may return nothing.
    std::optional<double> actual;
    std::optional<double> expected;
};

// Compares presence before value, so an expected empty result fails if a number comes back. An
// ASSERT leaves only this function: the remaining rows of that table are skipped, but the calling
// test continues.
void expectCases(std::initializer_list<NumberCase> cases) {
    for (const NumberCase& c : cases) {
        // Adds the name of the row to failure messages, which would otherwise all point at the
        // same two lines.
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.actual.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_NEAR(*c.actual, *c.expected, eps);
        }
    }
}

}  // namespace

TEST(Maths, ReachedThroughThePockleTable) {
    // Compares addresses: the table must hold the shared instance itself, not another object with
    // the same methods.
    EXPECT_EQ(&Pockle.Maths, &MathsLibrary::instance());
    EXPECT_DOUBLE_EQ(Pockle.Maths.clamp(5, 0, 3), 3);
}

// The limited angle turns from the current angle towards the target by at most one step and does
// not wrap. From 350 towards 10 the short way is +20, so step 30 arrives at 370 and step 5 stops
// at 355. From 0 towards 270 the short way is -90, which step 15 cuts to -15. limitRotation drags
// the second angle along only as far as the lag demands: 100 against 0 with lag 10 gives 90, while
// 5 against 0 leaves it at 0.
TEST(Maths, AnglesFromUpClockwise) {
    const Point origin{0, 0};
    // The two half-turn conventions differ: differenceBetweenAngles(180, 0) gives -180, while
    // normaliseAngle turns -180 into 180. Equal points have no direction and answer 90, the same
    // as straight right, so a caller that needs to know must compare the points first.
    expectCases({
        {"up is 0", M::angleBetweenVectors(origin, Point{0, -10}), 0},
        {"right is 90", M::angleBetweenVectors(origin, Point{10, 0}), 90},
        {"down is 180", M::angleBetweenVectors(origin, Point{0, 10}), 180},
        {"left is 270", M::angleBetweenVectors(origin, Point{-10, 0}), 270},
        {"equal points give 90", M::angleBetweenVectors(Point{3, 4}, Point{3, 4}), 90},
        {"missing from", M::angleBetweenVectors(std::nullopt, Point{1, 1}), std::nullopt},
        {"missing to", M::angleBetweenVectors(origin, std::nullopt), std::nullopt},
        {"limited, step 30", M::limitedAngleBetweenVectors(origin, M::vectorFromAngle(10), 350, 30), 370},
        {"limited, step 5", M::limitedAngleBetweenVectors(origin, M::vectorFromAngle(10), 350, 5), 355},
        {"limited, turning back", M::limitedAngleBetweenVectors(origin, Point{-10, 0}, 0, 15), -15},
        {"limited, missing step", M::limitedAngleBetweenVectors(origin, Point{1, 0}, 0, std::nullopt),
         std::nullopt},
        {"difference wraps forward", M::differenceBetweenAngles(10, 350), 20},
        {"difference wraps back", M::differenceBetweenAngles(350, 10), -20},
        {"difference of 180 is -180", M::differenceBetweenAngles(180, 0), -180},
        {"normalise -180 becomes 180", M::normaliseAngle(-180), 180},
        {"normalise 540", M::normaliseAngle(540), 180},
        {"normalise -190", M::normaliseAngle(-190), 170},
        {"normalise huge", M::normaliseAngle(360.0 * 1e12 + 90), 90},
        {"limitRotation beyond lag", M::limitRotation(100, 0, 10), 90},
        {"limitRotation below -lag", M::limitRotation(0, 100, 10), 10},
        {"limitRotation within lag keeps current", M::limitRotation(5, 0, 10), 0},
        {"limitRotation missing", M::limitRotation(5, std::nullopt, 10), std::nullopt},
        {"degToRad", M::degToRad(180), M_PI},
        {"radToDeg", M::radToDeg(M_PI / 2), 90},
    });
    // The result has length 1, and up is y = -1. The limited rows above build their target with
    // this method, so an error here would show up there too.
    for (auto [angle, x, y] :
         {std::tuple{0.0, 0.0, -1.0}, {90.0, 1.0, 0.0}, {180.0, 0.0, 1.0}, {270.0, -1.0, 0.0}}) {
        const Point v = M::vectorFromAngle(angle);
        EXPECT_NEAR(v.x, x, eps) << angle;
        EXPECT_NEAR(v.y, y, eps) << angle;
    }
}

// Taking 360 away step by step would never bring infinity into range, so the answer must be NaN.
// The row with 1e12 full turns above guards the same point for finite angles.
TEST(Maths, InfiniteAngleNormalisesWithoutHanging) {
    EXPECT_TRUE(std::isnan(M::normaliseAngle(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(M::normaliseAngle(std::nan(""))));
}

// Halves round upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2, where std::round would
// give -3. normalise is capped at 1 but not at 0, so -5 in 0 to 10 gives -0.5.
// normaliseAcrossRanges has no cap: 20 in 0 to 10 is 2 ranges along, so 100 to 200 gives 300.
// Empty ranges and a total of 0 have fixed answers instead of a division by zero.
TEST(Maths, NumbersAndRanges) {
    expectCases({
        {"clamp inside", M::clamp(5, 0, 10), 5},
        {"clamp below", M::clamp(-1, 0, 10), 0},
        {"clamp above", M::clamp(11, 0, 10), 10},
        {"clamp crossed bounds: minimum wins", M::clamp(5, 8, 2), 8},
        {"round 1.25 to 1 place", M::round(1.25, 1), 1.3},
        {"round half up", M::round(2.5), 3},
        {"round negative half up", M::round(-2.5), -2},
        {"round nothing", M::round(std::nullopt), std::nullopt},
        {"normalise inside", M::normalise(5, 0, 10), 0.5},
        {"normalise past max capped", M::normalise(15, 0, 10), 1},
        {"normalise below min negative", M::normalise(-5, 0, 10), -0.5},
        {"normalise empty range at bound", M::normalise(3, 3, 3), 1},
        {"normalise empty range below", M::normalise(2, 3, 3), 0},
        {"across ranges", M::normaliseAcrossRanges(5, 0, 10, 100, 200), 150},
        {"across ranges unclamped", M::normaliseAcrossRanges(20, 0, 10, 100, 200), 300},
        {"across an empty range", M::normaliseAcrossRanges(20, 4, 4, 100, 200), 100},
        {"lerp", M::lerp(10, 20, 0.25), 12.5},
        {"percentage", M::calculatePercentage(1, 4), 25},
        {"percentage of nothing", M::calculatePercentage(3, 0), 0},
    });
    // A number with a fraction counts as odd, because isOdd is the opposite of isEven for each
    // value tried. -3 is included because its remainder in C++ is -1, so a test for a remainder of
    // 1 would miss it.
    struct Parity {
        double n;
        bool even;
    };
    for (Parity p : {Parity{0, true}, {2, true}, {-4, true}, {3, false}, {-3, false}, {2.5, false}}) {
        EXPECT_EQ(M::isEven(p.n), p.even) << p.n;
        EXPECT_EQ(M::isOdd(p.n), !p.even) << p.n;
    }
    EXPECT_TRUE(M::isNan(std::nan("")));
    EXPECT_FALSE(M::isNan(1));
}

TEST(Maths, DistancesAndVectors) {
    // A point with a missing coordinate counts as no point: toPoint gives nothing for {"x": 1},
    // and the distance is then empty too, not measured from 0. The cross product is a single
    // number, 1*4 - 2*3 = -2.
    expectCases({
        {"distance", M::distanceBetweenVectors(Point{0, 0}, Point{3, 4}), 5},
        {"distance squared", M::distanceBetweenVectorsSquared(Point{1, 1}, Point{4, 5}), 25},
        {"distance missing", M::distanceBetweenVectors(Point{0, 0}, std::nullopt), std::nullopt},
        {"distance, coordinate missing", M::distanceBetweenVectors(M::toPoint(Json{{"x", 1}}), Point{0, 0}),
         std::nullopt},
        {"dot", M::dotProduct({1, 2}, {3, 4}), 11},
        {"cross", M::crossProduct({1, 2}, {3, 4}), -2},
        {"magnitude", M::vectorMagnitude({3, 4}), 5},
    });
    EXPECT_EQ(M::centreBetweenVectors({0, 0}, {4, -2}), (Point{2, -1}));
    // Multiplies coordinate by coordinate, 2*4 and 3*5, and returns a point; the dot product above
    // is the one that sums.
    EXPECT_EQ(M::vectorMultiply({2, 3}, {4, 5}), (Point{8, 15}));
    const Point unit = M::vectorNormalise({3, 4});
    EXPECT_NEAR(unit.x, 0.6, eps);
    EXPECT_NEAR(unit.y, 0.8, eps);
    // A vector of length 0 has no direction, and dividing by its length gives NaN. Callers have to
    // check for it before using the result as a position.
    EXPECT_TRUE(std::isnan(M::vectorNormalise({0, 0}).x));

    Point p{2, 1};
    // Takes radians, unlike the angle methods in degrees, and changes the point it is given,
    // returning a reference to that same point. The offset (1, 0) from the centre (1, 1) becomes
    // (0, 1), so (2, 1) moves to (1, 2).
    Point& same = M::rotatePoint(p, M_PI / 2, {1, 1});
    EXPECT_EQ(&same, &p);
    EXPECT_NEAR(p.x, 1, eps);
    EXPECT_NEAR(p.y, 2, eps);

    // A position inside the circle or exactly on its edge is returned unchanged. One outside is
    // pulled straight towards the centre until it meets the edge: (10, 10) lies 10 below the
    // centre (10, 0), so radius 4 leaves (10, 4).
    EXPECT_EQ(M::limitPositionToCircle(1, 1, {0, 0}, 5), (Point{1, 1}));
    EXPECT_EQ(M::limitPositionToCircle(5, 0, {0, 0}, 5), (Point{5, 0}));
    const Point limited = M::limitPositionToCircle(10, 10, {10, 0}, 4);
    EXPECT_NEAR(limited.x, 10, eps);
    EXPECT_NEAR(limited.y, 4, eps);
}

// Edges are treated differently by each test. A point on the edge of a rectangle or circle counts
// as inside, and rectangles that share an edge have collided, but two circles that only touch have
// not, nor has a circle that only touches a rectangle.
TEST(Maths, HitTestsAndCollisions) {
    // The order is xMin, xMax, yMin, yMax, not left, top, right, bottom; mixing these up still
    // compiles.
    const Bounds box{0, 10, 0, 20};
    // The same three corners in both directions: the hit test must not depend on the winding,
    // although the signed area further down does.
    const MathsLibrary::Polygon triangle{{0, 0}, {10, 0}, {0, 10}};
    const MathsLibrary::Polygon reversed{{0, 10}, {10, 0}, {0, 0}};
    struct Case {
        const char* what;
        bool actual;
        bool expected;
    };
    // Turned by 45 degrees, the 10 by 2 rectangle reaches (3, 3), about 4.24 along its long axis
    // and within 5. The point (4.5, -0.9) then lies about 3.8 from that axis, beyond the half
    // height of 1, though it is inside without rotation. The circle at (12.5, 12.5) with radius 3
    // misses because the corner (10, 10) is about 3.54 away, even though the square around the
    // circle overlaps the rectangle.
    const Case cases[] = {
        {"rectangle inside", M::pointInRectangle(5, 5, box).has_value(), true},
        {"rectangle edge", M::pointInRectangle(10, 20, box).has_value(), true},
        {"rectangle corner", M::pointInRectangle(0, 0, box).has_value(), true},
        {"rectangle outside gives nothing", M::pointInRectangle(11, 5, box).has_value(), false},
        {"rectangle, missing bound", M::pointInRectangle(5, 5, M::toBounds(Json{{"xMin", 0}})).has_value(),
         false},
        {"rectangle, missing x", M::pointInRectangle(std::nullopt, 5, box).has_value(), false},
        {"polygon inside", M::pointInPolygon(2, 2, triangle), true},
        {"polygon inside, other winding", M::pointInPolygon(2, 2, reversed), true},
        {"polygon outside", M::pointInPolygon(8, 8, triangle), false},
        {"polygon outside, other winding", M::pointInPolygon(8, 8, reversed), false},
        {"polygon empty", M::pointInPolygon(0, 0, {}), false},
        {"polygon with a flat edge", M::pointInPolygon(5, 0.5, {{0, 0}, {10, 0}, {10, 1}, {0, 1}}), true},
        {"rotated rectangle centre", M::pointInRotatedRectangle(0, 0, {0, 0}, 10, 2, 45), true},
        {"rotated rectangle along its turned axis", M::pointInRotatedRectangle(3, 3, {0, 0}, 10, 2, 45),
         true},
        {"rotated rectangle, unturned corner now outside",
         M::pointInRotatedRectangle(4.5, -0.9, {0, 0}, 10, 2, 45), false},
        {"rotated rectangle without rotation", M::pointInRotatedRectangle(4.5, -0.9, {0, 0}, 10, 2), true},
        {"circle edge", M::pointInCircle(3, 4, 0, 0, 5), true},
        {"circle outside", M::pointInCircle(3, 4.1, 0, 0, 5), false},
        {"circles overlapping", M::haveCirclesCollided(Point{0, 0}, Point{5, 0}, 3, 3), true},
        {"circles just touching", M::haveCirclesCollided(Point{0, 0}, Point{6, 0}, 3, 3), false},
        {"circles, one missing", M::haveCirclesCollided(Point{0, 0}, std::nullopt, 3, 3), false},
        {"rectangles sharing an edge", M::haveRectanglesCollided(Bounds{0, 10, 0, 10}, Bounds{10, 20, 0, 10}),
         true},
        {"rectangles one inside the other",
         M::haveRectanglesCollided(Bounds{0, 10, 0, 10}, Bounds{2, 3, 2, 3}), true},
        {"rectangles apart on y", M::haveRectanglesCollided(Bounds{0, 10, 0, 10}, Bounds{5, 6, 11, 12}),
         false},
        {"rectangles, one missing", M::haveRectanglesCollided(Bounds{0, 10, 0, 10}, std::nullopt), false},
        {"circle over rectangle", M::hasCircleCollidedWithRectangle({12, 5, 3}, {0, 10, 0, 10}), true},
        {"circle touching rectangle", M::hasCircleCollidedWithRectangle({13, 5, 3}, {0, 10, 0, 10}), false},
        {"circle off a rectangle corner", M::hasCircleCollidedWithRectangle({12.5, 12.5, 3}, {0, 10, 0, 10}),
         false},
        {"circle centre inside rectangle", M::hasCircleCollidedWithRectangle({5, 5, 1}, {0, 10, 0, 10}),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
    // Outside answers nothing, never false.
    EXPECT_EQ(M::pointInRectangle(5, 5, box), std::optional<bool>(true));
    // An optional holding false would count as an answer to has_value, so this compares with
    // nullopt directly.
    EXPECT_EQ(M::pointInRectangle(-1, 5, box), std::nullopt);
}

TEST(Maths, PolygonAreaAndCentre) {
    const MathsLibrary::Polygon square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The sign follows the order of the corners: (0, 0), (4, 0), (4, 4), (0, 4) gives 16, and the
    // same square walked the other way gives -16. Callers that only want the size need the
    // absolute value.
    EXPECT_DOUBLE_EQ(M::areaOfPolygon(square), 16);
    EXPECT_DOUBLE_EQ(M::areaOfPolygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), -16);
    EXPECT_EQ(M::centreOfPolygon(square), (Point{2, 2}));
    // The area centroid, not the vertex mean: an L shape made of a 4x2 and a 2x2 block.
    const Point l = M::centreOfPolygon({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    // The 4x2 block has area 8 and centre (2, 1), the 2x2 block area 4 and centre (1, 3).
    // Weighted, x is (8*2 + 4*1) / 12 and y is (8*1 + 4*3) / 12, both 5/3. The mean of the six
    // corners would be (2, 2).
    EXPECT_NEAR(l.x, 5.0 / 3, eps);
    EXPECT_NEAR(l.y, 5.0 / 3, eps);

    // Shapes without area. The centroid formula divides by the area, so for these the plain mean
    // of the points is expected instead.
    struct Flat {
        const char* what;
        MathsLibrary::Polygon points;
        Point mean;
    };
    // For points such as 0.1, 0.3 and 0.7 rounding can leave a tiny area that is not exactly 0.
    // Dividing by it would throw the centre far off, so a comparison with exactly 0 is not enough
    // to detect a flat shape.
    const Flat flats[] = {
        {"collinear", {{0, 0}, {1, 1}, {3, 3}}, {4.0 / 3, 4.0 / 3}},
        {"collinear with rounding", {{0.1, 0.2}, {0.3, 0.6}, {0.7, 1.4}}, {1.1 / 3, 2.2 / 3}},
        {"one point", {{5, 7}}, {5, 7}},
        {"repeated point", {{2, 2}, {2, 2}, {2, 2}}, {2, 2}},
    };
    for (const Flat& f : flats) {
        const Point c = M::centreOfPolygon(f.points);
        EXPECT_NEAR(c.x, f.mean.x, eps) << f.what;
        EXPECT_NEAR(c.y, f.mean.y, eps) << f.what;
    }
    // With no points there is nothing to average either; the origin is the agreed answer, and the
    // area is 0.
    EXPECT_EQ(M::centreOfPolygon({}), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(M::areaOfPolygon({}), 0);
}

TEST(Maths, RectangleCorners) {
    // The first two arguments are the centre, not a corner: 10 plus or minus 2 and 20 plus or
    // minus 1. The corners run top left, top right, bottom right, bottom left, and callers that
    // index the result depend on that order.
    const auto plain = M::getCornersOfRotatedRectangle(10, 20, 4, 2);
    EXPECT_EQ(plain, (MathsLibrary::Polygon{{8, 19}, {12, 19}, {12, 21}, {8, 21}}));
    const auto turned = M::getCornersOfRotatedRectangle(0, 0, 4, 2, 90);
    // A quarter turn takes an offset (x, y) to (-y, x), so the first corner goes from (-2, -1) to
    // (1, -2). The order of the list does not change with the rotation.
    const MathsLibrary::Polygon expected{{1, -2}, {1, 2}, {-1, 2}, {-1, -2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned[i].x, expected[i].x, eps) << i;
        EXPECT_NEAR(turned[i].y, expected[i].y, eps) << i;
    }

    // Uses the same centre and size but answers by name; the rotation may be left out and then the
    // corners are the unturned ones.
    const auto named = M::calculateCornersOfRectangle({10, 20, 4, 2});
    EXPECT_EQ(named.topLeft, (Point{8, 19}));
    EXPECT_EQ(named.topRight, (Point{12, 19}));
    EXPECT_EQ(named.bottomLeft, (Point{8, 21}));
    EXPECT_EQ(named.bottomRight, (Point{12, 21}));
    // Turned clockwise on screen by a quarter: the top-left corner swings to the top-right.
    const auto quarter = M::calculateCornersOfRectangle({0, 0, 4, 2, 90});
    // A corner keeps the name it had before the turn, so topLeft is not necessarily the upper left
    // one on screen afterwards.
    EXPECT_NEAR(quarter.topLeft.x, 1, eps);
    EXPECT_NEAR(quarter.topLeft.y, -2, eps);
    EXPECT_NEAR(quarter.bottomRight.x, -1, eps);
    EXPECT_NEAR(quarter.bottomRight.y, 2, eps);
}

// Each axis is scaled on its own as wanted size divided by current size, so the proportions may
// change: 200 by 50 fitted to 100 by 100 gives 0.5 and 2. An axis without a wanted size keeps 1.
TEST(Maths, ScaleToFit) {
    struct Case {
        const char* what;
        Json properties;
        std::optional<double> width, height;
        double x, y;
    };
    // contentWidth and contentHeight are used when width and height are absent: 40 to 80 gives 2
    // and 10 to 5 gives 0.5. A size of 0 or no size keeps 1, which avoids dividing by zero.
    const Case cases[] = {
        {"width only", {{"width", 200}, {"height", 50}}, 100, std::nullopt, 0.5, 1},
        {"both", {{"width", 200}, {"height", 50}}, 100, 100, 0.5, 2},
        {"content size when no own size", {{"contentWidth", 40}, {"contentHeight", 10}}, 80, 5, 2, 0.5},
        {"zero width keeps 1", {{"width", 0}, {"height", 0}}, 80, 5, 1, 1},
        {"no size at all keeps 1", Json::object(), 80, 5, 1, 1},
    };
    for (const Case& c : cases) {
        FakeObject object(c.properties);
        const auto scale = M::calculateScaleToFit(&object, c.width, c.height);
        EXPECT_DOUBLE_EQ(scale.x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(scale.y, c.y) << c.what;
    }
    // A null object is allowed and also gives a scale of 1 on both axes.
    const auto none = M::calculateScaleToFit(nullptr, 100, 100);
    EXPECT_DOUBLE_EQ(none.x, 1);
    EXPECT_DOUBLE_EQ(none.y, 1);
}

// Two numberings live side by side. indexFrom2DArray and rowColumnFromIndex count from 1: column
// 1, row 2 of 3 columns is (2 - 1) * 3 + 1 = 4. positionFromIndex and indexFromPosition count from
// 0: index 7 is column 1, row 2, as 2 * 3 + 1 = 7. Mixing the pairs gives a cell that is off by
// one.
TEST(Maths, Grids) {
    EXPECT_EQ(M::indexFrom2DArray(1, 2, 3), 4);
    struct Cell {
        long long index, columns, row, column;
    };
    // Index 3 in 3 columns is the last cell of row 1. Dividing without first taking 1 away would
    // put it in row 2, and index 9 in row 4.
    for (Cell c : {Cell{4, 3, 2, 1}, {1, 3, 1, 1}, {3, 3, 1, 3}, {9, 3, 3, 3}, {7, 1, 7, 1}}) {
        const auto cell = M::rowColumnFromIndex(c.index, c.columns);
        ASSERT_TRUE(cell) << c.index;
        EXPECT_EQ(cell->row, c.row) << c.index;
        EXPECT_EQ(cell->column, c.column) << c.index;
        // Turns the cell back into its index, so the two methods must agree on the order of column
        // and row as well as on where counting starts.
        EXPECT_EQ(M::indexFrom2DArray(cell->column, cell->row, c.columns), c.index);
    }
    const auto position = M::positionFromIndex(7, 3);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->column, 1);
    EXPECT_EQ(position->row, 2);
    EXPECT_EQ(M::indexFromPosition(position->column, position->row, 3), 7);
    // A grid without columns would divide by zero.
    EXPECT_FALSE(M::rowColumnFromIndex(4, 0));
    EXPECT_FALSE(M::positionFromIndex(4, 0));
}

// Reading is strict: a coordinate must be a number, so the text "2" is refused and not converted.
// toPoint takes data or an object with properties, but not an [x, y] pair; only toPolygon accepts
// pairs.
TEST(Maths, ReadingPointsBoundsAndPolygonsFromData) {
    EXPECT_EQ(M::toPoint(Json{{"x", 1.5}, {"y", -2}}), (Point{1.5, -2}));
    EXPECT_FALSE(M::toPoint(Json{{"x", 1}, {"y", "2"}}));
    EXPECT_FALSE(M::toPoint(Json::array({1, 2})));
    FakeObject object(Json{{"x", 3}, {"y", 4}});
    EXPECT_EQ(M::toPoint(object), (Point{3, 4}));
    EXPECT_FALSE(M::toPoint(FakeObject(Json{{"x", 3}})));

    const auto bounds = M::toBounds(Json{{"xMin", 0}, {"xMax", 1}, {"yMin", 2}, {"yMax", 3}});
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->yMax, 3);
    // One missing side makes the whole rectangle unusable; it is not filled in with 0.
    EXPECT_FALSE(M::toBounds(Json{{"xMin", 0}, {"xMax", 1}, {"yMin", 2}}));

    // Corners may be written as [x, y] pairs or as objects with x and y; both give the same kind
    // of polygon.
    EXPECT_EQ(M::toPolygon(Json::parse("[[0,0],[4,0],[4,4]]")),
              (MathsLibrary::Polygon{{0, 0}, {4, 0}, {4, 4}}));
    EXPECT_EQ(M::toPolygon(Json::parse(R"([{"x":1,"y":2},{"x":3,"y":4}])")),
              (MathsLibrary::Polygon{{1, 2}, {3, 4}}));
    // A single bad corner rejects the whole polygon, as in [[0,0],{"x":1}], where the first one is
    // fine. Leaving out only the bad corner would silently change the shape.
    for (const char* bad : {R"({"x":1})", "[[0]]", R"([[0,"a"]])", R"([[0,0],{"x":1}])", "[3]"}) {
        EXPECT_FALSE(M::toPolygon(Json::parse(bad))) << bad;
    }
}
