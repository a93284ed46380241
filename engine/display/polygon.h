#pragma once

#include <vector>

#include "engine/display/shape.h"

namespace engine::display {

// A filled polygon (convex or not). The vertices are centred on their bounding box: the box's
// anchor point lands at (x, y).
class Polygon : public ShapeObject {
  public:
    explicit Polygon(const std::vector<Point>& vertices);
    // A flat list x1, y1, x2, y2, ...; an odd last number is ignored.
    static std::vector<Point> pointsFromFlat(const std::vector<double>& flat);

    // The vertices relative to the box centre.
    const std::vector<Point>& vertices() const { return _vertices; }
    bool localContains(double lx, double ly) const override;

  protected:
    Bounds fillBounds() const override;
    void buildOutline(std::vector<Point>& outline, bool& closed) const override;
    void buildFill(const std::vector<Point>& outline, std::vector<Point>& triangles) const override;

  private:
    std::vector<Point> anchored() const;
    std::vector<Point> _vertices;
    double _width = 0;
    double _height = 0;
};

}  // namespace engine::display
