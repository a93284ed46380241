/*
 * Computes outlines, triangle lists and hit tests for shapes from plain point vectors. arc and
 * roundedOutline produce outlines; triangulate, fan and stroke turn outlines into triangles, three
 * points each. These functions append to their output and keep what it already holds, so a caller
 * can gather several pieces in one vector but must clear it to start again.
 */
#include "engine/display/geometry.h"

#include <cmath>

namespace engine::display::geometry {

namespace {
// Twice the signed area of triangle o, a, b. With y down, a positive result means a clockwise turn
// on screen.
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Shoelace sum, positive for clockwise outlines with y down: (0,0), (1,0), (1,1), (0,1) gives 1.
double signedArea(const std::vector<Point>& p) {
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}
bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // The point is outside only when the signs disagree, so either winding works and points on an
    // edge count as inside.
    return !(neg && pos);
}
}  // namespace

// Ear clipping: cuts off a convex corner that holds no other vertex, then repeats on the rest. A
// simple pentagon gives two ears and a final triangle. Fewer than three points or almost no area
// returns false with nothing appended.
bool triangulate(const std::vector<Point>& polygon, std::vector<Point>& triangles) {
    std::size_t n = polygon.size();
    if (n < 3) return false;
    double area = signedArea(polygon);
    if (std::abs(area) < 1e-12) return false;
    std::vector<std::size_t> idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = i;
    // Multiplying by orient makes convex corners positive for both windings.
    double orient = area > 0 ? 1 : -1;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            std::size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i],
                        in = idx[(i + 1) % idx.size()];
            const Point &a = polygon[ip], &b = polygon[ic], &c = polygon[in];
            if (cross(a, b, c) * orient <= 0) continue;  // reflex or flat
            bool empty = true;
            for (std::size_t k : idx) {
                if (k == ip || k == ic || k == in) continue;
                if (inTriangle(polygon[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back(a);
            triangles.push_back(b);
            triangles.push_back(c);
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-intersecting input: drop a vertex so we still finish.
            idx.erase(idx.begin());
        }
    }
    if (idx.size() == 3) {
        triangles.push_back(polygon[idx[0]]);
        triangles.push_back(polygon[idx[1]]);
        triangles.push_back(polygon[idx[2]]);
    }
    return true;
}

// Each triangle starts at the first point, which suits convex outlines; a concave one would be
// filled outside its edge.
void fan(const std::vector<Point>& outline, std::vector<Point>& triangles) {
    if (outline.size() < 3) return;
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.push_back(outline[0]);
        triangles.push_back(outline[i]);
        triangles.push_back(outline[i + 1]);
    }
}

void stroke(const std::vector<Point>& outline, bool closed, double width, std::vector<Point>& triangles) {
    std::size_t n = outline.size();
    if (n < 2 || width <= 0) return;
    double h = width / 2;
    std::vector<Point> inner(n), outer(n);
    auto normal = [&](std::size_t i, std::size_t j) {
        double dx = outline[j].x - outline[i].x, dy = outline[j].y - outline[i].y;
        double len = std::hypot(dx, dy);
        // Coincident points have no direction; returning zero avoids dividing by zero.
        if (len < 1e-12) return Point{0, 0};
        return Point{-dy / len, dx / len};
    };
    for (std::size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Point np = hasPrev ? normal((i + n - 1) % n, i) : Point{0, 0};
        Point nn = hasNext ? normal(i, (i + 1) % n) : Point{0, 0};
        // The ends of an open line have one edge, so its normal serves for both sides and the end
        // is cut square.
        if (!hasPrev) np = nn;
        if (!hasNext) nn = np;
        Point m{np.x + nn.x, np.y + nn.y};
        double ml = std::hypot(m.x, m.y);
        // The two normals cancel where the line doubles straight back, leaving no mitre direction.
        if (ml < 1e-9) {
            m = nn;
            ml = 1;
        }
        m.x /= ml;
        m.y /= ml;
        double cosHalf = m.x * nn.x + m.y * nn.y;
        // At a right-angle corner cosHalf is about 0.707, so a width of 10 gives an offset of
        // about 7.07. The floor of 0.5 limits sharp corners to the full width.
        double len = h / std::max(cosHalf, 0.5);  // mitre, at most twice the half width
        outer[i] = {outline[i].x + m.x * len, outline[i].y + m.y * len};
        inner[i] = {outline[i].x - m.x * len, outline[i].y - m.y * len};
    }
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        std::size_t j = (i + 1) % n;
        triangles.insert(triangles.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
    }
}

bool polygonContains(const std::vector<Point>& polygon, double x, double y) {
    if (polygon.size() < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point &a = polygon[i], &b = polygon[j];
        // Counts edges crossed to the right of the point; an odd count is inside. Comparing with >
        // on both ends counts a shared vertex once and skips horizontal edges, so the division
        // never meets zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Bounds boundsOf(const std::vector<Point>& points) {
    Bounds b;
    for (const auto& p : points) b.include(p.x, p.y);
    return b;
}

// Angles are in radians and both ends are included, giving segments + 1 points.
void arc(double cx, double cy, double r, double a0, double a1, int segments, std::vector<Point>& out) {
    segments = std::max(1, segments);
    for (int i = 0; i <= segments; ++i) {
        double a = a0 + (a1 - a0) * i / segments;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

void roundedOutline(const Bounds& b, double r, int segmentsPerCorner, std::vector<Point>& out) {
    const double pi = M_PI;
    const struct {
        // Runs clockwise on screen from the top right corner. r should not exceed half the shorter
        // side, or the corner centres cross over.
        double cx, cy, a0;
    } corners[] = {{b.xMax - r, b.yMin + r, -pi / 2},
                   {b.xMax - r, b.yMax - r, 0},
                   {b.xMin + r, b.yMax - r, pi / 2},
                   {b.xMin + r, b.yMin + r, pi}};
    const auto same = [](const Point& p, const Point& q) {
        return std::abs(p.x - q.x) < 1e-9 && std::abs(p.y - q.y) < 1e-9;
    };
    const std::size_t first = out.size();
    std::vector<Point> quarter;
    for (const auto& c : corners) {
        quarter.clear();
        arc(c.cx, c.cy, r, c.a0, c.a0 + pi / 2, segmentsPerCorner, quarter);
        // Neighbouring arcs can meet in one point, as on the short sides of a 20 by 10 box with r
        // of 5; with r of 0 each arc shrinks to its corner. Dropping repeats avoids zero-length
        // edges.
        for (const auto& p : quarter)
            if (out.size() == first || !same(out.back(), p)) out.push_back(p);
    }
    // The outline is closed implicitly, so a last point equal to the first goes too.
    if (out.size() > first + 1 && same(out.back(), out[first])) out.pop_back();
}

}  // namespace engine::display::geometry
