/*
 * Gives a group a fixed rectangle that sets its bounds, limits hits to its inside and caps the
 * offscreen area. A mask can only narrow that area.
 */
#include "engine/display/container.h"

#include "engine/display/mask.h"

namespace engine::display {

Bounds Container::localBounds() const {
    return Bounds::of(-anchorX * _width, -anchorY * _height, (1 - anchorX) * _width, (1 - anchorY) * _height);
}

Bounds Container::contentBounds() const {
    // The base version transforms the virtual localBounds, so this measures the container's
    // rectangle.
    return DisplayObject::contentBounds();
}

bool Container::localContains(double lx, double ly) const {
    return localBounds().contains(lx, ly) && Group::localContains(lx, ly);
}

Bounds Container::offscreenBounds() const {
    Bounds clip = localBounds();
    if (!mask()) return clip;
    Bounds m = DisplayObject::offscreenBounds();
    // The overlap of rectangle and mask: -50 to 50 with -20 to 80 gives -20 to 50. Without overlap
    // the edges cross, which counts as empty.
    Bounds out = Bounds::of(std::max(clip.xMin, m.xMin), std::max(clip.yMin, m.yMin),
                            std::min(clip.xMax, m.xMax), std::min(clip.yMax, m.yMax));
    return out;
}

void Container::collectPropertyNames(std::vector<std::string>& out) const {
    Group::collectPropertyNames(out);
}

bool Container::setProperty(std::string_view name, const Json& value) {
    if ((name == "width" || name == "height") && value.is_number()) {
        (name == "width" ? _width : _height) = std::max(0.0, value.get<double>());
        return true;
    }
    return Group::setProperty(name, value);
}

}  // namespace engine::display
