#pragma once

#include <vector>

#include "engine/display/bounds.h"

namespace engine::display::geometry {

// Triangles (three points each) covering a simple polygon in either winding, by ear clipping.
// false when the points do not make a polygon (fewer than three, or degenerate).
bool triangulate(const std::vector<Point>& polygon, std::vector<Point>& triangles);
// A fan for a convex outline.
void fan(const std::vector<Point>& outline, std::vector<Point>& triangles);
// Triangles of a band `width` wide centred on the outline, with mitred joins (limited so that
// sharp corners do not spike) and butt ends when open.
void stroke(const std::vector<Point>& outline, bool closed, double width, std::vector<Point>& triangles);
// Even-odd point-in-polygon.
bool polygonContains(const std::vector<Point>& polygon, double x, double y);
Bounds boundsOf(const std::vector<Point>& points);
// Points on an arc from angle a0 to a1 (radians, y down) around (cx, cy), ends included.
void arc(double cx, double cy, double r, double a0, double a1, int segments, std::vector<Point>& out);
// The closed outline of bounds whose corners are quarter circles of radius r, clockwise (y down)
// from the top of the top-right corner; with r half of both sides it is a circle. A point two
// corners share appears once.
void roundedOutline(const Bounds& b, double r, int segmentsPerCorner, std::vector<Point>& out);

}  // namespace engine::display::geometry
