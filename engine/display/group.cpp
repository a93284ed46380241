/*
 * Keeps an ordered list of shared children and a raw parent pointer in each child, and changes the
 * two together: inserting sets the pointer, while removing, clearing and destruction reset it.
 * Local bounds and hit tests pass between the group's space and a child's through that child's
 * local transform. Drawing hands the children to the frame builder in list order.
 */
#include "engine/display/group.h"

#include <algorithm>

#include "engine/display/frame_builder.h"

namespace engine::display {

// A child held elsewhere can outlive the group, and its parent pointer does not own, so it must be
// cleared here or it would dangle.
Group::~Group() {
    for (auto& c : _children) c->_parent = nullptr;
}

// The walk starts at the parent of other, so a group is not its own ancestor, and null gives
// false.
bool Group::isAncestorOf(const DisplayObject* other) const {
    for (const Group* p = other ? other->parent() : nullptr; p; p = p->parent())
        if (p == this) return true;
    return false;
}

bool Group::insert(const DisplayObjectPtr& child) {
    return insert(_children.size(), child);
}

bool Group::insert(std::size_t index, const DisplayObjectPtr& child) {
    if (!child || child.get() == this) return false;
    // Putting an ancestor inside its own descendant would close the parent chain into a loop, and
    // walks such as isAncestorOf would not end.
    if (auto* g = dynamic_cast<const Group*>(child.get()); g && g->isAncestorOf(this)) return false;
    DisplayObjectPtr keep = child;  // the old parent may hold the only reference
    if (child->_parent == this) {
        long at = indexOf(child.get());
        _children.erase(_children.begin() + at);
    } else if (child->_parent) {
        child->_parent->remove(child.get());
    }
    // The clamp comes after the child has left its old place, so the index counts the list without
    // it: in A, B, C, insert(3, A) clamps to 2 and gives B, C, A.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<long>(index), keep);
    keep->_parent = this;
    return true;
}

DisplayObjectPtr Group::remove(const DisplayObject* child) {
    long at = indexOf(child);
    if (at < 0) return nullptr;
    return remove(static_cast<std::size_t>(at));
}

DisplayObjectPtr Group::remove(std::size_t index) {
    if (index >= _children.size()) return nullptr;
    // This copy keeps the child alive past the erase, so its parent pointer can still be cleared.
    DisplayObjectPtr c = _children[index];
    _children.erase(_children.begin() + static_cast<long>(index));
    c->_parent = nullptr;
    return c;
}

void Group::removeAll() {
    for (auto& c : _children) c->_parent = nullptr;
    _children.clear();
}

long Group::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<long>(i);
    return -1;
}

void Group::moveToFront(const DisplayObject* child) {
    long at = indexOf(child);
    if (at < 0) return;
    // Shifts the later children down one place and keeps their order: A, B, C, D with B moved
    // gives A, C, D, B.
    std::rotate(_children.begin() + at, _children.begin() + at + 1, _children.end());
}

void Group::moveToBack(const DisplayObject* child) {
    long at = indexOf(child);
    if (at < 0) return;
    // The mirror case: A, B, C, D with C moved gives C, A, B, D.
    std::rotate(_children.begin(), _children.begin() + at, _children.begin() + at + 1);
}

Bounds Group::localBounds() const {
    Bounds b;
    for (const auto& c : _children) {
        Bounds cb = c->localBounds();
        if (cb.empty()) continue;
        b.unite(transformBounds(cb, c->localTransform()));
    }
    return b;
}

Bounds Group::contentBounds() const {
    Bounds b;
    for (const auto& c : _children) b.unite(c->contentBounds());
    // With no children, or only empty ones, the result is the single point where the group's
    // origin lands.
    if (b.empty()) {
        Point p = localToContent(0, 0);
        b.include(p.x, p.y);
    }
    return b;
}

bool Group::localContains(double lx, double ly) const {
    for (const auto& c : _children) {
        double cx, cy;
        // The point is in the group's space, so the inverse of the child's transform takes it into
        // the child's own.
        c->localTransform().inverse().apply(lx, ly, cx, cy);
        if (c->localContains(cx, cy)) return true;
    }
    return false;
}

void Group::emitChildren(FrameBuilder& builder, const render::Affine& toTarget, float alpha) {
    // A child's drawing may remove it or a sibling (a particle display ending, say): walk a copy,
    // which keeps each child alive until its own draw has returned; ones already gone are skipped.
    std::vector<DisplayObjectPtr> children = _children;
    for (const auto& c : children)
        if (c->_parent == this) builder.draw(*c, toTarget, alpha);
}

void Group::emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) {
    emitChildren(builder, toTarget, alpha);
}

}  // namespace engine::display
