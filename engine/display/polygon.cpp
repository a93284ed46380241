/*
 * Stores vertices relative to the centre of their bounding box and applies the anchors only when
 * bounds, an outline or a hit test is asked for. The outline and the hit test share the same
 * anchored points, so they agree on where the polygon lies.
 */
#include "engine/display/polygon.h"

#include "engine/display/geometry.h"

namespace engine::display {

Polygon::Polygon(const std::vector<Point>& vertices) {
    Bounds b = geometry::boundsOf(vertices);
    // Empty bounds leave no vertices and a zero size, which fillBounds then reports as a point at
    // the origin.
    if (b.empty()) return;
    double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    for (const auto& p : vertices) _vertices.push_back({p.x - cx, p.y - cy});
    _width = b.width();
    _height = b.height();
}

std::vector<Point> Polygon::pointsFromFlat(const std::vector<double>& flat) {
    std::vector<Point> pts;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1]});
    return pts;
}

std::vector<Point> Polygon::anchored() const {
    // The stored points suit an anchor of 0.5, so the shift is the difference from that: with
    // width 100 and anchorX 0 it is 50, and x from -50 to 50 becomes 0 to 100.
    double ox = (0.5 - anchorX) * _width, oy = (0.5 - anchorY) * _height;
    std::vector<Point> pts;
    pts.reserve(_vertices.size());
    for (const auto& p : _vertices) pts.push_back({p.x + ox, p.y + oy});
    return pts;
}

Bounds Polygon::fillBounds() const {
    if (_vertices.empty()) return Bounds::of(0, 0, 0, 0);
    return Bounds::of(-anchorX * _width, -anchorY * _height, (1 - anchorX) * _width, (1 - anchorY) * _height);
}

void Polygon::buildOutline(std::vector<Point>& outline, bool& closed) const {
    outline = anchored();
    closed = true;
}

void Polygon::buildFill(const std::vector<Point>& outline, std::vector<Point>& triangles) const {
    geometry::triangulate(outline, triangles);
}

bool Polygon::localContains(double lx, double ly) const {
    return geometry::polygonContains(anchored(), lx, ly);
}

}  // namespace engine::display
