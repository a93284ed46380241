/*
 * Supplies the point and the axis-aligned rectangle used for measuring, hit testing and clipping.
 * A rectangle grows by taking in points or another rectangle's corners.
 */
#pragma once

#include <algorithm>
#include <limits>

namespace engine::display {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned rectangle; empty until a point is included.
struct Bounds {
    // Inverted infinities let the first included point set every edge: min(inf, 3) and max(-inf,
    // 3) both give 3.
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    static Bounds of(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
    // The negated test makes a NaN edge count as empty too.
    bool empty() const { return !(xMin <= xMax && yMin <= yMax); }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    void include(double x, double y) {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    void unite(const Bounds& o) {
        // An empty rectangle's infinite corners would stretch this one to infinity.
        if (o.empty()) return;
        include(o.xMin, o.yMin);
        include(o.xMax, o.yMax);
    }
    bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    Bounds padded(double p) const { return empty() ? *this : Bounds{xMin - p, yMin - p, xMax + p, yMax + p}; }
};

}  // namespace engine::display
