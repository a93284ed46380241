/*
 * Draws a group into an offscreen texture and shows that texture as the fill of a rectangle.
 * emit() sizes the texture from the display scale, redraws the group when _dirty is set or a
 * time-driven effect is showing in it, then puts the texture into the fill and leaves the rest to
 * Rect::emit(). The group points back to its snapshot through _host, which the destructor clears.
 */
#include "engine/display/snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/display/frame_builder.h"
#include "engine/log.h"

namespace engine::display {

Snapshot::Snapshot(double width, double height) : Rect(width, height), _group(std::make_shared<Group>()) {
    setFill(Paint::image(nullptr));
    _group->_host = this;
}

Snapshot::~Snapshot() {
    _group->_host = nullptr;  // someone may still hold the group
}

render::Affine Snapshot::groupTransform() const {
    // With anchorX = 0 and a width of 100, the group's origin lands at x = 50, the middle of the
    // rectangle.
    return render::Affine::translate((0.5 - anchorX) * width(), (0.5 - anchorY) * height());
}

std::vector<double> Snapshot::effectCacheKey(int width, int height) const {
    if (hasTimeDrivenContent()) return {};
    return Rect::effectCacheKey(width, height);
}

namespace {
bool timeDrivenWithin(const DisplayObject& obj) {
    // A hidden object ends the search for its whole subtree, so effects below it do not force
    // redraws.
    if (!obj.isVisible || obj.alpha <= 0) return false;
    if (const auto* shape = dynamic_cast<const ShapeObject*>(&obj);
        shape && shape->effect() && shape->effect()->timeDriven())
        return true;
    const Group* group = dynamic_cast<const Group*>(&obj);
    if (const auto* snap = dynamic_cast<const Snapshot*>(&obj)) group = snap->group().get();
    if (group)
        for (const auto& c : group->children())
            if (timeDrivenWithin(*c)) return true;
    return false;
}
}  // namespace

bool Snapshot::hasTimeDrivenContent() const {
    return timeDrivenWithin(*_group);
}

void Snapshot::emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) {
    // Written as a negated comparison so that a NaN size is caught too.
    if (!(width() > 0) || !(height() > 0)) {
        // Said once while it stays empty, not every frame.
        if (!_reportedEmpty) {
            char line[96];
            std::snprintf(line, sizeof line, "Render error: a snapshot of %g by %g units has nothing to draw",
                          width(), height());
            print(line);
        }
        _reportedEmpty = true;
        return;
    }
    _reportedEmpty = false;
    double s = builder.pixelScale();
    // The small subtraction keeps rounding noise from adding a texel: 200.0000001 becomes 200, not
    // 201.
    int w = std::clamp(static_cast<int>(std::ceil(width() * s - 1e-6)), 1, builder.maxTextureSize());
    int h = std::clamp(static_cast<int>(std::ceil(height() * s - 1e-6)), 1, builder.maxTextureSize());
    if (!_target || _target->width() != w || _target->height() != h ||
        _target->kind() != render::Texture::Kind::Target) {
        _target = render::Texture::target(w, h);
        // A new target does not hold the group's picture yet, so it must be drawn even if nothing
        // called invalidate().
        _dirty = true;
    }
    if (!_dirty && hasTimeDrivenContent()) _dirty = true;
    if (_dirty) {
        builder.list().beginPass(_target, w, h, true, _clear);
        // The shift applies first, then the scale. For 100 units on 200 texels, x = -50 maps to 0
        // and x = 50 to 200.
        render::Affine m = render::Affine::scale(w / std::max(width(), 1e-9), h / std::max(height(), 1e-9)) *
                           render::Affine::translate(width() / 2, height() / 2);
        builder.draw(*_group, m, 1.0f);
        builder.list().endPass();
        _dirty = false;
        touch();
    }
    Paint p = fill();
    // setFill() raises the content version, so it is called only when the texture really differs.
    if (p.texture != _target) {
        p.texture = _target;
        setFill(p);
    }
    Rect::emit(builder, toTarget, alpha);
}

}  // namespace engine::display
