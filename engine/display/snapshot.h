#pragma once

#include <memory>

#include "engine/display/group.h"
#include "engine/display/rect.h"

namespace engine::display {

// A group drawn once into a texture of width by height and then shown as an image; children of
// group() are placed around the snapshot's centre. It draws its group again only after
// invalidate() (or when the display's scale changes), except that while a shown object in the
// group has a time-driven fill effect the group is drawn every frame, so the effect animates.
class Snapshot : public Rect {
  public:
    Snapshot(double width, double height);
    ~Snapshot() override;

    // Whether a shown object in the group (or in a snapshot inside it) has a time-driven effect.
    bool hasTimeDrivenContent() const;

    const GroupPtr& group() const { return _group; }
    // Also stales a cached fill effect, which would otherwise keep showing the first picture.
    void invalidate() {
        _dirty = true;
        touch();
    }
    bool isDirty() const { return _dirty; }
    // Background the texture is cleared to (transparent by default).
    void setClearColour(render::Rgba c) { _clear = c; }
    const std::shared_ptr<render::Texture>& texture() const { return _target; }
    // The group's coordinates to the snapshot's own (the group's origin sits at its centre).
    render::Affine groupTransform() const;

    // Never reused while the group animates: it is drawn afresh every frame.
    std::vector<double> effectCacheKey(int width, int height) const override;

    void emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) override;

  private:
    GroupPtr _group;
    std::shared_ptr<render::Texture> _target;
    render::Rgba _clear{0, 0, 0, 0};
    bool _dirty = true;
    bool _reportedEmpty = false;
    // The part of the whole snapshot's pixels the texture holds, and the whole's size.
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int fullW = -1, fullH = -1;
    };
    Region _kept;
};

}  // namespace engine::display
