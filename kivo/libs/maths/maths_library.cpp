/*
 * Offers stateless maths for angles, ranges, vectors, collisions, polygons and grids. JSON records
 * and display objects are first turned into points, bounds or polygons; a missing or non-numeric
 * field gives an empty optional, which the functions taking optionals answer with an empty result
 * or false. Directions are in degrees with 0 pointing up and y growing downwards, while
 * rotatePoint takes radians. Polygon area and centre rest on crossProduct, and the rotated
 * rectangle test builds its corners and hands them to pointInPolygon.
 */
#include "kivo/libs/maths/maths_library.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/property_target.h"

namespace pockle {

namespace {

constexpr double pi = std::numbers::pi;

// The modulo whose result takes the sign of the divisor (-3 mod 2 = 1).
double floorMod(double a, double b) {
    return a - b * std::floor(a / b);
}

long long floorDiv(long long a, long long b) {
    long long q = a / b;
    // C++ division rounds towards zero, so a quotient with a remainder and differing signs is one
    // too high: -3 / 2 gives -1 and becomes -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

long long floorMod(long long a, long long b) {
    return a - b * floorDiv(a, b);
}

std::optional<double> number(const Json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<double> numberProperty(const engine::PropertyTarget& object, const char* name) {
    if (!object.hasProperty(name)) return std::nullopt;
    const Json value = object.get(name);
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

}  // namespace

MathsLibrary& MathsLibrary::instance() {
    static MathsLibrary library;
    return library;
}

std::optional<MathsLibrary::Point> MathsLibrary::toPoint(const Json& record) {
    auto x = number(record, "x");
    auto y = number(record, "y");
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

std::optional<MathsLibrary::Point> MathsLibrary::toPoint(const engine::PropertyTarget& object) {
    auto x = numberProperty(object, "x");
    auto y = numberProperty(object, "y");
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

std::optional<MathsLibrary::Bounds> MathsLibrary::toBounds(const Json& record) {
    auto xMin = number(record, "xMin");
    auto xMax = number(record, "xMax");
    auto yMin = number(record, "yMin");
    auto yMax = number(record, "yMax");
    if (!xMin || !xMax || !yMin || !yMax) return std::nullopt;
    return Bounds{*xMin, *xMax, *yMin, *yMax};
}

// Accepts [x, y] arrays and records with x and y, even mixed. One bad vertex rejects the whole
// list, as leaving it out would change the shape. An empty array gives an empty polygon.
std::optional<MathsLibrary::Polygon> MathsLibrary::toPolygon(const Json& vertices) {
    if (!vertices.is_array()) return std::nullopt;
    Polygon polygon;
    polygon.reserve(vertices.size());
    for (const Json& vertex : vertices) {
        if (vertex.is_array()) {
            if (vertex.size() < 2 || !vertex[0].is_number() || !vertex[1].is_number()) return std::nullopt;
            polygon.push_back({vertex[0].get<double>(), vertex[1].get<double>()});
        } else if (auto point = toPoint(vertex)) {
            polygon.push_back(*point);
        } else {
            return std::nullopt;
        }
    }
    return polygon;
}

// Angles grow clockwise on screen: the shift by 90 makes 0 give (0, -1), which is up, and 90 give
// (1, 0), up to rounding.
MathsLibrary::Point MathsLibrary::vectorFromAngle(double angle) {
    const double radians = degToRad(angle - 90);
    return {std::cos(radians), std::sin(radians)};
}

std::optional<double> MathsLibrary::angleBetweenVectors(const std::optional<Point>& from,
                                                        const std::optional<Point>& to) {
    if (!from || !to) return std::nullopt;
    // Undoes the shift of vectorFromAngle. The sum can drop below 0, hence the 360 added next; a
    // target straight left gives 180 + 90 = 270.
    double angle = radToDeg(std::atan2(to->y - from->y, to->x - from->x)) + 90;
    if (angle < 0) angle += 360;
    return angle;
}

std::optional<double> MathsLibrary::limitedAngleBetweenVectors(const std::optional<Point>& from,
                                                               const std::optional<Point>& to,
                                                               std::optional<double> currentAngle,
                                                               std::optional<double> largestStep) {
    if (!currentAngle || !largestStep) return std::nullopt;
    auto direction = angleBetweenVectors(from, to);
    if (!direction) return std::nullopt;
    // Takes the short way round in whole degrees, rounded down: from 350 towards 10, -340 becomes
    // 20, and a largest step of 5 gives 355. The result is not wrapped, so it can pass 360.
    double turn = normaliseAngle(std::floor(*direction - *currentAngle));
    turn = std::clamp(turn, -std::abs(*largestStep), std::abs(*largestStep));
    return *currentAngle + turn;
}

// Signed shortest turn from b to a, at least -180 and below 180: for 10 and 350, -160 mod 360 is
// 200, less 180 is 20. Opposite angles give -180, whereas normaliseAngle answers 180.
double MathsLibrary::differenceBetweenAngles(double a, double b) {
    return floorMod(a - b + 180, 360) - 180;
}

// Maps an angle into the range above -180 up to 180, so -180 becomes 180. An infinite angle turns
// into NaN in fmod and falls through both loops.
double MathsLibrary::normaliseAngle(double angle) {
    // One step of fmod first: stepping by 360 alone never ends for huge or infinite angles.
    if (std::abs(angle) > 720) angle = std::fmod(angle, 360);
    while (angle <= -180) angle += 360;
    while (angle > 180) angle -= 360;
    return angle;
}

// Keeps the angle within largestLag of the target: with target 100, current 0 and lag 30 the
// answer is 70, while a current angle of 80 is returned as it is.
std::optional<double> MathsLibrary::limitRotation(std::optional<double> targetAngle,
                                                  std::optional<double> currentAngle,
                                                  std::optional<double> largestLag) {
    if (!targetAngle || !currentAngle || !largestLag) return std::nullopt;
    const double difference = normaliseAngle(*targetAngle - *currentAngle);
    if (difference > *largestLag) return *targetAngle - *largestLag;
    if (difference < -*largestLag) return *targetAngle + *largestLag;
    return *currentAngle;
}

double MathsLibrary::degToRad(double angle) {
    return angle * pi / 180;
}

double MathsLibrary::radToDeg(double angle) {
    return angle * 180 / pi;
}

double MathsLibrary::clamp(double value, double minimum, double maximum) {
    // Unlike std::clamp this is defined for inverted bounds, where the minimum wins: 5 between 10
    // and 0 gives 10.
    return std::max(minimum, std::min(maximum, value));
}

std::optional<double> MathsLibrary::round(std::optional<double> value, int places) {
    if (!value) return std::nullopt;
    const double factor = std::pow(10.0, places);
    // Halves go up, towards positive infinity: 1.25 to one place is floor(12.5 + 0.5) / 10 = 1.3,
    // and -2.5 to none is -2.
    return std::floor(*value * factor + 0.5) / factor;
}

bool MathsLibrary::isNan(double value) {
    return value != value;
}

bool MathsLibrary::isEven(double n) {
    return floorMod(n, 2.0) == 0;
}

bool MathsLibrary::isOdd(double n) {
    return !isEven(n);
}

double MathsLibrary::normalise(double value, double minimum, double maximum) {
    // An empty range would divide by zero: at or past it counts as full, below it as empty.
    if (maximum == minimum) return value >= minimum ? 1 : 0;
    return std::min(1.0, (value - minimum) / (maximum - minimum));
}

double MathsLibrary::normaliseAcrossRanges(double value, double fromMinimum, double fromMaximum,
                                           double toMinimum, double toMaximum) {
    if (fromMaximum == fromMinimum) return toMinimum;
    return (value - fromMinimum) * (toMaximum - toMinimum) / (fromMaximum - fromMinimum) + toMinimum;
}

double MathsLibrary::lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double MathsLibrary::calculatePercentage(double part, double whole) {
    if (whole == 0) return 0;
    return part / whole * 100;
}

std::optional<double> MathsLibrary::distanceBetweenVectors(const std::optional<Point>& a,
                                                           const std::optional<Point>& b) {
    auto squared = distanceBetweenVectorsSquared(a, b);
    if (!squared) return std::nullopt;
    return std::sqrt(*squared);
}

std::optional<double> MathsLibrary::distanceBetweenVectorsSquared(const std::optional<Point>& a,
                                                                  const std::optional<Point>& b) {
    if (!a || !b) return std::nullopt;
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    return dx * dx + dy * dy;
}

MathsLibrary::Point MathsLibrary::centreBetweenVectors(const Point& a, const Point& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double MathsLibrary::dotProduct(const Point& a, const Point& b) {
    return a.x * b.x + a.y * b.y;
}

double MathsLibrary::crossProduct(const Point& a, const Point& b) {
    return a.x * b.y - a.y * b.x;
}

MathsLibrary::Point MathsLibrary::vectorMultiply(const Point& a, const Point& b) {
    return {a.x * b.x, a.y * b.y};
}

double MathsLibrary::vectorMagnitude(const Point& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

MathsLibrary::Point MathsLibrary::vectorNormalise(const Point& v) {
    const double magnitude = vectorMagnitude(v);
    return {v.x / magnitude, v.y / magnitude};
}

MathsLibrary::Point& MathsLibrary::rotatePoint(Point& point, double radians, const Point& origin) {
    const double dx = point.x - origin.x;
    const double dy = point.y - origin.y;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    point.x = dx * c - dy * s + origin.x;
    point.y = dx * s + dy * c + origin.y;
    return point;
}

MathsLibrary::Point MathsLibrary::limitPositionToCircle(double x, double y, const Point& centre,
                                                        double radius) {
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    // A point inside or on the circle comes back exactly as given. One outside moves towards the
    // centre onto the rim: (10, 0) with radius 5 at the origin gives (5, 0).
    if (dx * dx + dy * dy <= radius * radius) return {x, y};
    const double a = std::atan2(dy, dx);
    return {std::cos(a) * radius + centre.x, std::sin(a) * radius + centre.y};
}

// Flips inside for each edge that lies left of the point at its height, so an odd count means
// inside. For (1, 2) in a square from 0 to 4, the side at x = 0 counts and the side at 4 does not.
// j trails i and starts at the last vertex, which closes the outline.
bool MathsLibrary::pointInPolygon(double x, double y, const Polygon& vertices) {
    bool inside = false;
    if (vertices.empty()) return inside;
    std::size_t j = vertices.size() - 1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point& a = vertices[i];
        const Point& b = vertices[j];
        // The half-open span also keeps b.y - a.y away from zero.
        if ((a.y < y && y <= b.y) || (b.y < y && y <= a.y)) {
            if (a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x) < x) inside = !inside;
        }
        j = i;
    }
    return inside;
}

// Answers true or nothing, never false: a point outside and a missing argument look the same to
// the caller. Points on the border are inside.
std::optional<bool> MathsLibrary::pointInRectangle(std::optional<double> x, std::optional<double> y,
                                                   const std::optional<Bounds>& bounds) {
    if (!x || !y || !bounds) return std::nullopt;
    if (bounds->xMin <= *x && *x <= bounds->xMax && bounds->yMin <= *y && *y <= bounds->yMax) return true;
    return std::nullopt;
}

bool MathsLibrary::pointInRotatedRectangle(double x, double y, const Point& centre, double width,
                                           double height, double rotation) {
    return pointInPolygon(x, y, getCornersOfRotatedRectangle(centre.x, centre.y, width, height, rotation));
}

bool MathsLibrary::pointInCircle(double x, double y, double centreX, double centreY, double radius) {
    const double dx = x - centreX;
    const double dy = y - centreY;
    return dx * dx + dy * dy <= radius * radius;
}

bool MathsLibrary::haveCirclesCollided(const std::optional<Point>& centreA,
                                       const std::optional<Point>& centreB, std::optional<double> radiusA,
                                       std::optional<double> radiusB) {
    if (!centreA || !centreB || !radiusA || !radiusB) return false;
    // Strictly less, so circles that just touch have not collided, whereas rectangles sharing an
    // edge count as collided below.
    return *distanceBetweenVectors(centreA, centreB) < *radiusA + *radiusB;
}

bool MathsLibrary::haveRectanglesCollided(const std::optional<Bounds>& a, const std::optional<Bounds>& b) {
    if (!a || !b) return false;
    const bool xOverlap =
        (a->xMin <= b->xMin && b->xMin <= a->xMax) || (b->xMin <= a->xMin && a->xMin <= b->xMax);
    const bool yOverlap =
        (a->yMin <= b->yMin && b->yMin <= a->yMax) || (b->yMin <= a->yMin && a->yMin <= b->yMax);
    return xOverlap && yOverlap;
}

// Measures from the circle's centre to the nearest point of the rectangle: at (12, 5) with radius
// 3 against 0 to 10 on both axes that is (10, 5), and 4 < 9 is a hit.
bool MathsLibrary::hasCircleCollidedWithRectangle(const Circle& circle, const Bounds& bounds) {
    // Not std::clamp: inverted bounds must not be undefined behaviour.
    const double nearestX = std::max(bounds.xMin, std::min(bounds.xMax, circle.x));
    const double nearestY = std::max(bounds.yMin, std::min(bounds.yMax, circle.y));
    const double dx = circle.x - nearestX;
    const double dy = circle.y - nearestY;
    return dx * dx + dy * dy < circle.radius * circle.radius;
}

// Signed by winding: (0, 0), (2, 0), (2, 2), (0, 2) gives 4 and the reverse order -4. The sum
// starts with the edge from the last point back to the first.
double MathsLibrary::areaOfPolygon(const Polygon& points) {
    if (points.empty()) return 0;
    double sum = crossProduct(points.back(), points.front());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) sum += crossProduct(points[i], points[i + 1]);
    return sum / 2;
}

MathsLibrary::Point MathsLibrary::centreOfPolygon(const Polygon& points) {
    if (points.empty()) return {};
    const double area = areaOfPolygon(points);
    double xMin = points[0].x, xMax = points[0].x, yMin = points[0].y, yMax = points[0].y;
    for (const Point& p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // Relative to the polygon's size, so that rounding on collinear points counts as no area.
    const double extent = std::max(xMax - xMin, yMax - yMin);
    // Written as a negated comparison so that a NaN area also takes the mean of the points, as do
    // a single point and points on one line.
    if (!(std::abs(area) > 1e-12 * extent * extent)) {
        Point mean;
        for (const Point& p : points) {
            mean.x += p.x;
            mean.y += p.y;
        }
        mean.x /= static_cast<double>(points.size());
        mean.y /= static_cast<double>(points.size());
        return mean;
    }
    double cx = 0, cy = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        const double cross = crossProduct(a, b);
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
    }
    // The sign of the area cancels that of the cross products, so either winding works. For the
    // square from 0 to 2, cx is 24 and 24 / (6 * 4) = 1.
    return {cx / (6 * area), cy / (6 * area)};
}

MathsLibrary::Polygon MathsLibrary::getCornersOfRotatedRectangle(double centreX, double centreY, double width,
                                                                 double height, double rotation) {
    const double radians = degToRad(rotation);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double w = width / 2;
    const double h = height / 2;
    // Listed in order around the outline, as pointInPolygon needs; swapping the last two would
    // make the edges cross.
    const Point offsets[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    Polygon corners;
    corners.reserve(4);
    for (const Point& d : offsets)
        corners.push_back({d.x * c - d.y * s + centreX, d.x * s + d.y * c + centreY});
    return corners;
}

MathsLibrary::RectangleCorners MathsLibrary::calculateCornersOfRectangle(const Rectangle& r) {
    const Point centre{r.x, r.y};
    const double radians = degToRad(r.rotation);
    RectangleCorners corners{
        {r.x - r.width / 2, r.y - r.height / 2},
        {r.x + r.width / 2, r.y - r.height / 2},
        {r.x - r.width / 2, r.y + r.height / 2},
        {r.x + r.width / 2, r.y + r.height / 2},
    };
    for (Point* p : {&corners.topLeft, &corners.topRight, &corners.bottomLeft, &corners.bottomRight}) {
        rotatePoint(*p, radians, centre);
    }
    return corners;
}

// Works out each axis on its own, so the two scales can differ: 300 wide fitted to 150 gives x =
// 0.5. An axis without a requested size, and a null object, keep 1.
MathsLibrary::Scale MathsLibrary::calculateScaleToFit(const engine::PropertyTarget* object,
                                                      std::optional<double> width,
                                                      std::optional<double> height) {
    Scale scale;
    if (!object) return scale;
    auto size = [&](const char* own, const char* content) {
        auto value = numberProperty(*object, own);
        return value ? value : numberProperty(*object, content);
    };
    // An object without a usable size keeps scale 1 rather than an infinite one.
    if (width) {
        auto objectWidth = size("width", "contentWidth");
        if (objectWidth && *objectWidth != 0) scale.x = *width / *objectWidth;
    }
    if (height) {
        auto objectHeight = size("height", "contentHeight");
        if (objectHeight && *objectHeight != 0) scale.y = *height / *objectHeight;
    }
    return scale;
}

long long MathsLibrary::indexFrom2DArray(long long column, long long row, long long width) {
    // Column and row count from 1: column 2 of row 3 at width 5 is 12. rowColumnFromIndex undoes
    // this.
    return (row - 1) * width + column;
}

std::optional<MathsLibrary::GridCell> MathsLibrary::rowColumnFromIndex(long long index, long long columns) {
    if (columns < 1) return std::nullopt;
    // Shifts to 0-based for the division and back: 12 in 5 columns is 11, so row 2 + 1 and column
    // 1 + 1. With floored division index 0 gives row 0, column 5.
    return GridCell{floorDiv(index - 1, columns) + 1, floorMod(index - 1, columns) + 1};
}

std::optional<MathsLibrary::GridPosition> MathsLibrary::positionFromIndex(long long index, long long width) {
    if (width < 1) return std::nullopt;
    // Counts from 0, unlike the pair above: index 12 at width 5 is column 2, row 2, and -1 is
    // column 4 of row -1. indexFromPosition turns both back.
    return GridPosition{floorMod(index, width), floorDiv(index, width)};
}

long long MathsLibrary::indexFromPosition(long long x, long long y, long long width) {
    return y * width + x;
}

}  // namespace pockle
