#pragma once

#include <memory>
#include <vector>

#include "engine/display/display_object.h"

namespace engine::display {

class Snapshot;

// A display object holding children, drawn in order (the last on top). Owns its children.
// Groups ignore anchors: their origin is always at (x, y).
class Group : public DisplayObject {
  public:
    Group() = default;
    ~Group() override;

    // Appends (on top) or inserts at a 0-based index (clamped), first taking the child from its
    // old parent. Inserting a group into itself or into one of its own descendants is refused.
    bool insert(const DisplayObjectPtr& child);
    bool insert(std::size_t index, const DisplayObjectPtr& child);
    // The removed child, or nullptr when it is not a child here.
    DisplayObjectPtr remove(const DisplayObject* child);
    DisplayObjectPtr remove(std::size_t index);
    void removeAll();

    std::size_t numChildren() const { return _children.size(); }
    const DisplayObjectPtr& child(std::size_t index) const { return _children.at(index); }
    const std::vector<DisplayObjectPtr>& children() const { return _children; }
    // 0-based index of a child, or -1.
    long indexOf(const DisplayObject* child) const;

    void moveToFront(const DisplayObject* child);
    void moveToBack(const DisplayObject* child);

    Bounds localBounds() const override;
    Bounds contentBounds() const override;
    bool localContains(double lx, double ly) const override;
    void emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) override;

    bool isAncestorOf(const DisplayObject* other) const;
    // The snapshot that draws this group, or nullptr: positions inside continue through it.
    const Snapshot* host() const { return _host; }

  protected:
    void emitChildren(FrameBuilder& builder, const render::Affine& toTarget, float alpha);

  private:
    friend class Snapshot;
    std::vector<DisplayObjectPtr> _children;
    const Snapshot* _host = nullptr;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine::display
