#pragma once

#include <vector>

#include "engine/display/shape.h"

namespace engine::display {

// An open polyline drawn with the stroke only (width 1, white by default). Its position is the
// first point; the others are kept relative to it. Anchors do not apply.
class Line : public ShapeObject {
  public:
    Line(double x1, double y1, double x2, double y2);
    // Adds a point, given in the same (parent) coordinates as the first two.
    void append(double px, double py);
    const std::vector<Point>& points() const { return _points; }
    bool localContains(double lx, double ly) const override;

  protected:
    Bounds fillBounds() const override;
    void buildOutline(std::vector<Point>& outline, bool& closed) const override;
    bool hasFillArea() const override { return false; }

  private:
    double _x0, _y0;
    std::vector<Point> _points;
};

}  // namespace engine::display
