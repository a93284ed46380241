#pragma once

#include <optional>
#include <vector>

#include "engine/json.h"
#include "kivo/libs/maths/geometry_types.h"

namespace engine {
class PropertyTarget;
}

namespace pockle {

// Pockle.Maths: stateless 2D geometry, angles, ranges and grids. Angles are degrees with 0
// pointing up and growing clockwise (y grows downwards), except rotatePoint, which takes
// radians. Functions whose inputs may be missing take std::optional and answer nothing
// (std::nullopt) for a missing one.
class MathsLibrary {
  public:
    using Point = maths::Point;
    using Bounds = maths::Bounds;
    using Circle = maths::Circle;
    using Rectangle = maths::Rectangle;
    using RectangleCorners = maths::RectangleCorners;
    using GridCell = maths::GridCell;
    using GridPosition = maths::GridPosition;
    using Scale = maths::Scale;
    using Polygon = std::vector<Point>;

    static MathsLibrary& instance();

    // Reading points, bounds and polygons from data or display objects; nothing when a
    // coordinate is missing or not a number.
    static std::optional<Point> toPoint(const Json& record);
    static std::optional<Point> toPoint(const engine::PropertyTarget& object);
    static std::optional<Bounds> toBounds(const Json& record);
    // Accepts a list of {x, y} pairs ([[x, y], ...]) or of point records ([{"x":..,"y":..}, ...]).
    static std::optional<Polygon> toPolygon(const Json& vertices);

    // Angles.
    static Point vectorFromAngle(double angle);
    static std::optional<double> angleBetweenVectors(const std::optional<Point>& from,
                                                     const std::optional<Point>& to);
    static std::optional<double> limitedAngleBetweenVectors(const std::optional<Point>& from,
                                                            const std::optional<Point>& to,
                                                            std::optional<double> currentAngle,
                                                            std::optional<double> largestStep);
    static double differenceBetweenAngles(double a, double b);
    static double normaliseAngle(double angle);
    static std::optional<double> limitRotation(std::optional<double> targetAngle,
                                               std::optional<double> currentAngle,
                                               std::optional<double> largestLag);
    static double degToRad(double angle);
    static double radToDeg(double angle);

    // Numbers and ranges.
    static double clamp(double value, double minimum, double maximum);
    static std::optional<double> round(std::optional<double> value, int places = 0);
    static bool isNan(double value);
    static bool isEven(double n);
    static bool isOdd(double n);
    static double normalise(double value, double minimum, double maximum);
    static double normaliseAcrossRanges(double value, double fromMinimum, double fromMaximum,
                                        double toMinimum, double toMaximum);
    static double lerp(double a, double b, double t);
    static double calculatePercentage(double part, double whole);

    // Distances and vectors.
    static std::optional<double> distanceBetweenVectors(const std::optional<Point>& a,
                                                        const std::optional<Point>& b);
    static std::optional<double> distanceBetweenVectorsSquared(const std::optional<Point>& a,
                                                               const std::optional<Point>& b);
    static Point centreBetweenVectors(const Point& a, const Point& b);
    static double dotProduct(const Point& a, const Point& b);
    static double crossProduct(const Point& a, const Point& b);
    static Point vectorMultiply(const Point& a, const Point& b);
    static double vectorMagnitude(const Point& v);
    // The zero vector gives not-a-number components.
    static Point vectorNormalise(const Point& v);
    // Moves the point itself about the origin and returns it.
    static Point& rotatePoint(Point& point, double radians, const Point& origin);
    static Point limitPositionToCircle(double x, double y, const Point& centre, double radius);

    // Hit tests and collisions.
    static bool pointInPolygon(double x, double y, const Polygon& vertices);
    // True, or nothing (never false) when outside or when an argument is missing.
    static std::optional<bool> pointInRectangle(std::optional<double> x, std::optional<double> y,
                                                const std::optional<Bounds>& bounds);
    static bool pointInRotatedRectangle(double x, double y, const Point& centre, double width, double height,
                                        double rotation = 0);
    static bool pointInCircle(double x, double y, double centreX, double centreY, double radius);
    static bool haveCirclesCollided(const std::optional<Point>& centreA, const std::optional<Point>& centreB,
                                    std::optional<double> radiusA, std::optional<double> radiusB);
    static bool haveRectanglesCollided(const std::optional<Bounds>& a, const std::optional<Bounds>& b);
    static bool hasCircleCollidedWithRectangle(const Circle& circle, const Bounds& bounds);

    // Polygons and rectangles.
    static double areaOfPolygon(const Polygon& points);
    // A polygon without area (collinear or repeated points) gives its vertices' mean.
    static Point centreOfPolygon(const Polygon& points);
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    static Polygon getCornersOfRotatedRectangle(double centreX, double centreY, double width, double height,
                                                double rotation = 0);
    static RectangleCorners calculateCornersOfRectangle(const Rectangle& rectangle);
    // Scale factors that fit the object to the given width and height (each 1 when not given);
    // the object's "width"/"height", else its "contentWidth"/"contentHeight". No object: 1 and 1.
    static Scale calculateScaleToFit(const engine::PropertyTarget* object, std::optional<double> width,
                                     std::optional<double> height);

    // Grids: 1-based indices for the first two, 0-based for the last two. Nothing for a width
    // below 1.
    static long long indexFrom2DArray(long long column, long long row, long long width);
    static std::optional<GridCell> rowColumnFromIndex(long long index, long long columns);
    static std::optional<GridPosition> positionFromIndex(long long index, long long width);
    static long long indexFromPosition(long long x, long long y, long long width);
};

}  // namespace pockle
