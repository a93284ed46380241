#pragma once

#include <cmath>

namespace engine::render {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Content coordinates have y
// pointing down, so a positive rotation turns clockwise on screen.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees) {
        double r = degrees * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate, then rotate, then scale: what a display object's own properties make.
    static Affine fromProperties(double x, double y, double rotation, double sx, double sy) {
        if (rotation == 0) return {sx, 0, 0, sy, x, y};
        double r = rotation * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    // (this * o)(p) == this(o(p))
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    double determinant() const { return a * d - b * c; }
    bool invertible() const { return std::abs(determinant()) > 1e-12; }
    Affine inverse() const {
        double det = determinant();
        if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How many target units one local unit spans at most (for sizing offscreen targets).
    double maxScale() const { return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
};

}  // namespace engine::render
