/*
 * Keeps a width and height clamped at zero and derives the bounds and the closed four-corner
 * outline from them and the anchors.
 */
#include "engine/display/rect.h"

#include <algorithm>

namespace engine::display {

Rect::Rect(double width, double height) : _width(std::max(0.0, width)), _height(std::max(0.0, height)) {}

void Rect::setSize(double width, double height) {
    _width = std::max(0.0, width);
    _height = std::max(0.0, height);
    invalidateGeometry();
}

Bounds Rect::fillBounds() const {
    // With width 100, anchorX 0.5 spans -50 to 50 and anchorX 0 spans 0 to 100.
    return Bounds::of(-anchorX * _width, -anchorY * _height, (1 - anchorX) * _width, (1 - anchorY) * _height);
}

void Rect::buildOutline(std::vector<Point>& outline, bool& closed) const {
    Bounds b = fillBounds();
    outline = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
    closed = true;
}

bool Rect::setProperty(std::string_view name, const Json& value) {
    if (name == "width" || name == "height") {
        // A value that is not a number is refused and changes nothing. A valid one goes through
        // setSize, so it is clamped and the geometry is invalidated.
        if (!value.is_number()) return false;
        double v = value.get<double>();
        if (name == "width")
            setSize(v, _height);
        else
            setSize(_width, v);
        return true;
    }
    return ShapeObject::setProperty(name, value);
}

}  // namespace engine::display
