/*
 * Derives a circle's box, outline and hit test from its radius, with the anchor placing the box
 * around the local origin. The property methods handle the radius themselves and pass other names
 * to the base class.
 */
#include "engine/display/circle.h"

#include <algorithm>
#include <cmath>

#include "engine/display/geometry.h"

namespace engine::display {

Circle::Circle(double radius) : _radius(std::max(0.0, radius)) {}

void Circle::setRadius(double r) {
    _radius = std::max(0.0, r);
    invalidateGeometry();
}

Bounds Circle::fillBounds() const {
    // With radius 10, anchor 0.5 spans -10 to 10 and anchor 0 spans 0 to 20.
    double d = 2 * _radius;
    return Bounds::of(-anchorX * d, -anchorY * d, (1 - anchorX) * d, (1 - anchorY) * d);
}

void Circle::buildOutline(std::vector<Point>& outline, bool& closed) const {
    closed = true;
    Bounds b = fillBounds();
    // Corner detail is half the radius, held between 6 and 64: radius 50 gives 25, radius 4 gives
    // 6.
    const int perCorner = std::clamp(static_cast<int>(std::ceil(_radius / 2)), 6, 64);
    geometry::roundedOutline(b, _radius, perCorner, outline);
}

bool Circle::localContains(double lx, double ly) const {
    Bounds b = fillBounds();
    // The centre is found from the box, so it follows the anchor.
    return std::hypot(lx - (b.xMin + _radius), ly - (b.yMin + _radius)) <= _radius;
}

void Circle::collectPropertyNames(std::vector<std::string>& out) const {
    ShapeObject::collectPropertyNames(out);
    out.emplace_back("radius");
}

Json Circle::getProperty(std::string_view name) const {
    if (name == "radius") return _radius;
    return ShapeObject::getProperty(name);
}

bool Circle::setProperty(std::string_view name, const Json& value) {
    if (name == "radius") {
        if (!value.is_number()) return false;
        setRadius(value.get<double>());
        return true;
    }
    return ShapeObject::setProperty(name, value);
}

}  // namespace engine::display
