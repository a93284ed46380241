#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/bounds.h"
#include "engine/json.h"
#include "engine/render/affine.h"
#include "engine/runtime/property_target.h"

namespace engine::display {

class FrameBuilder;
class Group;
class Mask;

// A node of the retained display tree. Objects are held by std::shared_ptr and a group owns its
// children. Coordinates are content units with y down; rotation is in degrees, clockwise.
// An object's local origin is its anchor point, which sits at (x, y) in its parent.
// The axis-aligned bounds of a rectangle's four corners after a transform.
Bounds transformBounds(const Bounds& b, const render::Affine& m);

class DisplayObject : public PropertyTarget, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // The plain properties, read and written directly (and by name through PropertyTarget).
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    double alpha = 1;
    bool isVisible = true;
    double anchorX = 0.5;  // ignored by groups
    double anchorY = 0.5;
    bool isHitTestable = false;  // hit even while invisible
    // The mask's placement in the object's local coordinates.
    double maskX = 0;
    double maskY = 0;
    double maskScaleX = 1;
    double maskScaleY = 1;
    double maskRotation = 0;

    Group* parent() const { return _parent; }
    void toFront();
    void toBack();
    // Leaves the parent; the object dies unless someone else still holds it.
    void removeSelf();

    // Geometry. localBounds is in the object's own coordinates (before its own transform).
    virtual Bounds localBounds() const = 0;
    virtual Bounds contentBounds() const;
    render::Affine localTransform() const;
    render::Affine contentTransform() const;  // local to content, through every parent
    Point localToContent(double lx, double ly) const;
    Point contentToLocal(double cx, double cy) const;
    // Whether the object takes hits: it and every parent visible with alpha above 0, or marked
    // isHitTestable where not.
    bool receivesHits() const;
    // Whether a content point lies on the object's shape (regardless of receivesHits).
    bool containsContentPoint(double cx, double cy) const;
    virtual bool localContains(double lx, double ly) const;

    void setMask(std::shared_ptr<Mask> mask) { _mask = std::move(mask); }
    const std::shared_ptr<Mask>& mask() const { return _mask; }

    // Properties by name: x, y, xScale, yScale, rotation, alpha, isVisible, anchorX, anchorY,
    // isHitTestable, maskX, maskY, maskScaleX, maskScaleY, maskRotation, width, height,
    // contentWidth and contentHeight (these two read-only), and each kind's own.
    std::vector<std::string> propertyNames() const;
    bool hasProperty(std::string_view name) const override;
    Json get(std::string_view name) const override;
    bool set(std::string_view name, const Json& value) override;

    // Drawing: emit this object into the builder, local coordinates mapped by toTarget.
    virtual void emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) = 0;
    // Objects drawn through an offscreen target first (masks, effects, clipping).
    virtual bool needsOffscreen() const { return _mask != nullptr; }
    // The local rectangle the offscreen target covers.
    virtual Bounds offscreenBounds() const;
    render::Affine maskTransform() const;  // mask-image units (centred) to local

  protected:
    virtual void collectPropertyNames(std::vector<std::string>& out) const;
    // Each kind answers its own names and defers the rest to its base.
    virtual Json getProperty(std::string_view name) const;
    virtual bool setProperty(std::string_view name, const Json& value);

  private:
    friend class Group;
    Group* _parent = nullptr;
    std::shared_ptr<Mask> _mask;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine::display
