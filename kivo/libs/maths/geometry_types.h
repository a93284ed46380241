#pragma once

namespace pockle::maths {

// Content coordinates, y growing downwards.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// A display object's content bounds.
struct Bounds {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};

struct Circle {
    double x = 0;
    double y = 0;
    double radius = 0;
};

// Centred at (x, y), turned by rotation degrees about its centre.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
};

struct RectangleCorners {
    Point topLeft;
    Point topRight;
    Point bottomLeft;
    Point bottomRight;
};

// 1-based grid cell, as rowColumnFromIndex answers it.
struct GridCell {
    long long row = 0;
    long long column = 0;
};

// 0-based grid position, as positionFromIndex answers it.
struct GridPosition {
    long long column = 0;
    long long row = 0;
};

struct Scale {
    double x = 1;
    double y = 1;
};

}  // namespace pockle::maths
