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
    // The texture's pixel grid is the whole snapshot's; only the part the open pass can show is
    // kept and drawn (a room's layer is twice the screen each way), and the rest is never seen.
    const double s = builder.pixelScale();
    const int fullW =
        std::clamp(static_cast<int>(std::ceil(width() * s - 1e-6)), 1, builder.maxTextureSize());
    const int fullH =
        std::clamp(static_cast<int>(std::ceil(height() * s - 1e-6)), 1, builder.maxTextureSize());
    const double perX = fullW / std::max(width(), 1e-9), perY = fullH / std::max(height(), 1e-9);
    const Bounds local = localBounds();
    const Bounds seen = builder.visiblePart(toTarget, local);
    if (seen.empty() || !(seen.width() > 0) || !(seen.height() > 0)) return;
    // A texel more each side keeps the filtered edge as it was.
    const int x0 =
        std::clamp(static_cast<int>(std::floor((seen.xMin - local.xMin) * perX)) - 1, 0, fullW - 1);
    const int y0 =
        std::clamp(static_cast<int>(std::floor((seen.yMin - local.yMin) * perY)) - 1, 0, fullH - 1);
    const int x1 =
        std::clamp(static_cast<int>(std::ceil((seen.xMax - local.xMin) * perX)) + 1, x0 + 1, fullW);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil((seen.yMax - local.yMin) * perY)) + 1, y0 + 1, fullH);
    if (!_dirty && hasTimeDrivenContent()) _dirty = true;
    Region want{x0, y0, x1, y1, fullW, fullH};
    const bool covered = _target && _kept.fullW == fullW && _kept.fullH == fullH && _kept.x0 <= x0 &&
                         _kept.y0 <= y0 && _kept.x1 >= x1 && _kept.y1 >= y1;
    if (!_dirty) {
        if (covered)
            want = _kept;
        else  // more of it shows than was drawn: all of it once, to keep until invalidated
            want = {0, 0, fullW, fullH, fullW, fullH}, _dirty = true;
    }
    if (_dirty) {
        const int w = want.x1 - want.x0, h = want.y1 - want.y0;
        if (!_target || _target->width() != w || _target->height() != h ||
            _target->kind() != render::Texture::Kind::Target)
            _target = render::Texture::target(w, h);
        builder.list().beginPass(_target, w, h, true, _clear);
        render::Affine m = render::Affine::translate(-want.x0, -want.y0) * render::Affine::scale(perX, perY) *
                           render::Affine::translate(width() / 2, height() / 2);
        builder.draw(*_group, m, 1.0f);
        builder.list().endPass();
        _kept = want;
        _dirty = false;
        touch();
    }
    // The quad still spans the whole snapshot; its texture coordinates place the kept part.
    Paint p = fill();
    const float w = static_cast<float>(_kept.x1 - _kept.x0), h = static_cast<float>(_kept.y1 - _kept.y0);
    const float u0 = -_kept.x0 / w, u1 = (fullW - _kept.x0) / w;
    const float v0 = -_kept.y0 / h, v1 = (fullH - _kept.y0) / h;
    if (p.texture != _target || p.u0 != u0 || p.u1 != u1 || p.v0 != v0 || p.v1 != v1) {
        p.texture = _target;
        p.u0 = u0;
        p.u1 = u1;
        p.v0 = v0;
        p.v1 = v1;
        setFill(p);
    }
    Rect::emit(builder, toTarget, alpha);
}

}  // namespace engine::display
