/*
 * Places objects in the tree, tests points against them and gives access to their properties by
 * name. Positions are worked out on demand by climbing from an object to its root, so nothing is
 * cached and a changed field takes effect at the next call. The climb also crosses from a
 * snapshot's group to the snapshot showing it, a link that is not a parent. Subclasses mostly
 * supply local bounds and extra properties, which the shared methods reach through virtual calls.
 */
#include "engine/display/display_object.h"

#include <algorithm>

#include "engine/display/group.h"
#include "engine/display/mask.h"
#include "engine/display/snapshot.h"

namespace engine::display {

// All four corners are needed because rotation can make any of them the outermost: a 10 by 10
// square turned by 45 degrees gets a box about 14.1 wide.
Bounds transformBounds(const Bounds& b, const render::Affine& m) {
    Bounds out;
    // Infinite corners would turn into NaN when multiplied by zero.
    if (b.empty()) return out;
    const double xs[2] = {b.xMin, b.xMax}, ys[2] = {b.yMin, b.yMax};
    for (double px : xs)
        for (double py : ys) {
            double ox, oy;
            m.apply(px, py, ox, oy);
            out.include(ox, oy);
        }
    return out;
}

namespace {

// Deep enough for any real tree; stops a snapshot shown inside its own group from looping.
constexpr int kMaxDepth = 1024;

// The snapshot drawing o when o is the group of one, else nullptr.
const Snapshot* hostOf(const DisplayObject* o) {
    const auto* g = dynamic_cast<const Group*>(o);
    return g ? g->host() : nullptr;
}

// Leaves out unchanged when the value is not a number.
bool readNumber(const Json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
}  // namespace

DisplayObject::~DisplayObject() = default;

void DisplayObject::toFront() {
    if (_parent) _parent->moveToFront(this);
}

void DisplayObject::toBack() {
    if (_parent) _parent->moveToBack(this);
}

void DisplayObject::removeSelf() {
    if (_parent) _parent->remove(this);
}

render::Affine DisplayObject::localTransform() const {
    return render::Affine::fromProperties(x, y, rotation, xScale, yScale);
}

// Each ancestor is multiplied on the left, so the innermost transform acts first. An object at x
// 10 in a group at x 100 with xScale 2 has its origin at content x 120.
render::Affine DisplayObject::contentTransform() const {
    render::Affine m = localTransform();
    const DisplayObject* o = this;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (o->_parent) {
            o = o->_parent;
            m = o->localTransform() * m;
        } else if (const Snapshot* s = hostOf(o)) {
            o = s;
            // The group's content passes through the snapshot's groupTransform before the
            // snapshot's own placement.
            m = s->localTransform() * s->groupTransform() * m;
        } else {
            break;
        }
    }
    return m;
}

Bounds DisplayObject::contentBounds() const {
    // This is the upright box around the transformed one, so it can be larger than the object once
    // rotated.
    return transformBounds(localBounds(), contentTransform());
}

Point DisplayObject::localToContent(double lx, double ly) const {
    Point p;
    contentTransform().apply(lx, ly, p.x, p.y);
    return p;
}

Point DisplayObject::contentToLocal(double cx, double cy) const {
    Point p;
    contentTransform().inverse().apply(cx, cy, p.x, p.y);
    return p;
}

// One hidden object on the way up blocks hits for everything below it, unless that object is hit
// testable. An alpha of 0 counts as hidden.
bool DisplayObject::receivesHits() const {
    const DisplayObject* o = this;
    for (int depth = 0; o && depth < kMaxDepth; ++depth) {
        bool shown = o->isVisible && o->alpha > 0;
        if (!shown && !o->isHitTestable) return false;
        o = o->_parent ? static_cast<const DisplayObject*>(o->_parent) : hostOf(o);
    }
    return true;
}

bool DisplayObject::containsContentPoint(double cx, double cy) const {
    render::Affine m = contentTransform();
    // A scale of 0 flattens the object and leaves no inverse to map the point back with.
    if (!m.invertible()) return false;
    Point p = contentToLocal(cx, cy);
    return localContains(p.x, p.y);
}

bool DisplayObject::localContains(double lx, double ly) const {
    return localBounds().contains(lx, ly);
}

render::Affine DisplayObject::maskTransform() const {
    return render::Affine::fromProperties(maskX, maskY, maskRotation, maskScaleX, maskScaleY);
}

Bounds DisplayObject::offscreenBounds() const {
    if (!_mask) return localBounds();
    // The mask is centred on its own origin before it is placed: 64 wide with maskScaleX 2 and
    // maskX 10 spans -54 to 74 in the object's units.
    Bounds m = Bounds::of(-_mask->width() / 2, -_mask->height() / 2, _mask->width() / 2, _mask->height() / 2);
    return transformBounds(m, maskTransform());
}

std::vector<std::string> DisplayObject::propertyNames() const {
    std::vector<std::string> names;
    collectPropertyNames(names);
    return names;
}

// The list is built afresh through the virtual collector, so names added by subclasses are found
// too.
bool DisplayObject::hasProperty(std::string_view name) const {
    auto names = propertyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

Json DisplayObject::get(std::string_view name) const {
    return getProperty(name);
}

bool DisplayObject::set(std::string_view name, const Json& value) {
    return setProperty(name, value);
}

void DisplayObject::collectPropertyNames(std::vector<std::string>& out) const {
    // The last four are computed from bounds. They can be read here, but this class's setter
    // refuses them; a subclass such as Container can accept width and height.
    for (const char* n : {"x", "y", "xScale", "yScale", "rotation", "alpha", "isVisible", "anchorX",
                          "anchorY", "isHitTestable", "maskX", "maskY", "maskScaleX", "maskScaleY",
                          "maskRotation", "width", "height", "contentWidth", "contentHeight"})
        out.emplace_back(n);
}

Json DisplayObject::getProperty(std::string_view name) const {
    if (name == "x") return x;
    if (name == "y") return y;
    if (name == "xScale") return xScale;
    if (name == "yScale") return yScale;
    if (name == "rotation") return rotation;
    if (name == "alpha") return alpha;
    if (name == "isVisible") return isVisible;
    if (name == "anchorX") return anchorX;
    if (name == "anchorY") return anchorY;
    if (name == "isHitTestable") return isHitTestable;
    if (name == "maskX") return maskX;
    if (name == "maskY") return maskY;
    if (name == "maskScaleX") return maskScaleX;
    if (name == "maskScaleY") return maskScaleY;
    if (name == "maskRotation") return maskRotation;
    if (name == "width") return localBounds().width();
    if (name == "height") return localBounds().height();
    if (name == "contentWidth") return contentBounds().width();
    if (name == "contentHeight") return contentBounds().height();
    // An unknown name reads as null; hasProperty tells whether a name exists.
    return nullptr;
}

bool DisplayObject::setProperty(std::string_view name, const Json& value) {
    struct Num {
        const char* name;
        double DisplayObject::*field;
    };
    // Maps names to fields through member pointers. These fields take any number without a range
    // check, and a value of another type returns false with the field unchanged.
    static const Num nums[] = {
        {"x", &DisplayObject::x},
        {"y", &DisplayObject::y},
        {"xScale", &DisplayObject::xScale},
        {"yScale", &DisplayObject::yScale},
        {"rotation", &DisplayObject::rotation},
        {"anchorX", &DisplayObject::anchorX},
        {"anchorY", &DisplayObject::anchorY},
        {"maskX", &DisplayObject::maskX},
        {"maskY", &DisplayObject::maskY},
        {"maskScaleX", &DisplayObject::maskScaleX},
        {"maskScaleY", &DisplayObject::maskScaleY},
        {"maskRotation", &DisplayObject::maskRotation},
    };
    for (const auto& n : nums)
        if (name == n.name) return readNumber(value, this->*n.field);
    if (name == "alpha") {
        double a;
        if (!readNumber(value, a)) return false;
        // Kept within 0 to 1, so 1.5 is stored as 1 and still counts as set.
        alpha = std::clamp(a, 0.0, 1.0);
        return true;
    }
    if (name == "isVisible" || name == "isHitTestable") {
        // Numbers are refused here, so 1 does not stand for true.
        if (!value.is_boolean()) return false;
        (name == "isVisible" ? isVisible : isHitTestable) = value.get<bool>();
        return true;
    }
    return false;
}

}  // namespace engine::display
