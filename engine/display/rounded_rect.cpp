/*
 * Builds the outline of a rounded rectangle and tests points against that same shape. Both start
 * from fillBounds() and limit the radius to half the shorter side at the time of use, so the
 * stored radius survives a later resize.
 */
#include "engine/display/rounded_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/display/geometry.h"

namespace engine::display {

RoundedRect::RoundedRect(double width, double height, double cornerRadius)
    : Rect(width, height), _radius(std::max(0.0, cornerRadius)) {}

void RoundedRect::setCornerRadius(double r) {
    _radius = std::max(0.0, r);
    invalidateGeometry();
}

void RoundedRect::buildOutline(std::vector<Point>& outline, bool& closed) const {
    Bounds b = fillBounds();
    // For a 100 by 40 box and a stored radius of 30, r is min(30, 50, 20) = 20.
    double r = std::min({_radius, b.width() / 2, b.height() / 2});
    closed = true;
    if (r <= 0) {
        Rect::buildOutline(outline, closed);
        return;
    }
    geometry::roundedOutline(b, r, std::clamp(static_cast<int>(std::ceil(r)), 4, 32), outline);
}

bool RoundedRect::localContainsRounded(double lx, double ly) const {
    Bounds b = fillBounds();
    if (!b.contains(lx, ly)) return false;
    double r = std::min({_radius, b.width() / 2, b.height() / 2});
    // Nearest point of the box shrunk by r on each side. Beside a straight edge the distance to it
    // stays within r, so only points near a corner can fail.
    double cx = std::clamp(lx, b.xMin + r, b.xMax - r), cy = std::clamp(ly, b.yMin + r, b.yMax - r);
    return std::hypot(lx - cx, ly - cy) <= r + 1e-9;
}

void RoundedRect::collectPropertyNames(std::vector<std::string>& out) const {
    Rect::collectPropertyNames(out);
    out.emplace_back("cornerRadius");
}

Json RoundedRect::getProperty(std::string_view name) const {
    if (name == "cornerRadius") return _radius;
    return Rect::getProperty(name);
}

bool RoundedRect::setProperty(std::string_view name, const Json& value) {
    if (name == "cornerRadius") {
        if (!value.is_number()) return false;
        setCornerRadius(value.get<double>());
        return true;
    }
    return Rect::setProperty(name, value);
}

}  // namespace engine::display
