/*
 * Keeps a polyline as offsets from its first point, which is also the object's position, so
 * changing x and y moves the whole line.
 */
#include "engine/display/line.h"

#include <algorithm>
#include <cmath>

#include "engine/display/geometry.h"

namespace engine::display {

Line::Line(double x1, double y1, double x2, double y2) : _x0(x1), _y0(y1) {
    x = x1;
    y = y1;
    _points = {{0, 0}, {x2 - x1, y2 - y1}};
    setFill(Paint::none());
    setStrokeWidth(1);
}

void Line::append(double px, double py) {
    // Measured from the first point as constructed, not from the current x and y: a line begun at
    // (10, 10) and then moved still stores append(20, 10) as (10, 0).
    _points.push_back({px - _x0, py - _y0});
    invalidateGeometry();
}

Bounds Line::fillBounds() const {
    return geometry::boundsOf(_points);
}

void Line::buildOutline(std::vector<Point>& outline, bool& closed) const {
    outline = _points;
    closed = false;
}

bool Line::localContains(double lx, double ly) const {
    // At least half a unit, so that very thin lines can still be hit.
    double h = std::max(strokeWidth() / 2, 0.5);
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const Point &a = _points[i], &b = _points[i + 1];
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // Finds the nearest point on the segment, with a zero-length segment treated as its start
        // point. From (0, 0) to (10, 0), the point (12, 0) gives t = 1.2, clamped to 1, and a
        // distance of 2.
        double t = len2 > 0 ? std::clamp(((lx - a.x) * dx + (ly - a.y) * dy) / len2, 0.0, 1.0) : 0;
        if (std::hypot(lx - (a.x + t * dx), ly - (a.y + t * dy)) <= h) return true;
    }
    return false;
}

}  // namespace engine::display
