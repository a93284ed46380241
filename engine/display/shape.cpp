/*
 * Turns an outline into fill and stroke triangles, keeps them, and writes them as coloured
 * vertices into a frame. emit() first runs ensureGeometry(), which rebuilds the triangles only
 * after an invalidation or a change of anchor or stroke width; emitFill() and emitStroke() then
 * read them. Changes to fill, stroke or effect raise the content version, which is part of
 * effectCacheKey(), so a stored effect result can be recognised as stale.
 */
#include "engine/display/shape.h"

#include <algorithm>

#include "engine/display/frame_builder.h"
#include "engine/display/geometry.h"

namespace engine::display {

void ShapeObject::setFillColor(Rgba c) {
    // Replacing the whole paint here would drop the image's texture and its u/v region, so only
    // the colour changes.
    if (_fill.kind == Paint::Kind::Image)
        _fill.colour = c;
    else
        _fill = Paint::solid(c);
    touch();
}

std::vector<double> ShapeObject::effectCacheKey(int width, int height) const {
    if (!_effect || _effect->timeDriven()) return {};
    const render::Texture* t = _fill.kind == Paint::Kind::Image ? _fill.texture.get() : nullptr;
    // The texture's id and version are listed because StreamingImage::updatePixels() changes
    // pixels without calling touch(). The anchors are plain fields, so writing them does not raise
    // the content version either.
    return {static_cast<double>(width),
            static_cast<double>(height),
            static_cast<double>(_contentVersion),
            static_cast<double>(_effect->version()),
            static_cast<double>(reinterpret_cast<std::uintptr_t>(_effect.get())),
            t ? static_cast<double>(t->id()) : 0.0,
            t ? static_cast<double>(t->version()) : 0.0,
            anchorX,
            anchorY,
            static_cast<double>(render::EffectRegistry::instance().generation(_effect->name()))};
}

void ShapeObject::setStrokeWidth(double w) {
    _strokeWidth = std::max(0.0, w);
    invalidateGeometry();
}

bool ShapeObject::setEffect(std::string_view name) {
    // The new effect is made before the old one is released, so an unknown name leaves the current
    // effect and its cached result in place.
    auto e = render::FillEffect::create(name);
    if (!e) return false;
    _effect = std::move(e);
    _effectCache.reset();
    touch();
    return true;
}

void ShapeObject::buildFill(const std::vector<Point>& outline, std::vector<Point>& triangles) const {
    geometry::fan(outline, triangles);
}

void ShapeObject::ensureGeometry() const {
    // The anchor can be assigned without a call to invalidateGeometry(), so the values used for
    // the last build are compared as well as the flag.
    if (_geometryValid && _geomAnchorX == anchorX && _geomAnchorY == anchorY && _geomStroke == _strokeWidth)
        return;
    _fillTriangles.clear();
    _strokeTriangles.clear();
    std::vector<Point> outline;
    bool closed = true;
    // The outline is needed even when there is no fill area, because the stroke follows it.
    buildOutline(outline, closed);
    if (hasFillArea()) buildFill(outline, _fillTriangles);
    if (_strokeWidth > 0) geometry::stroke(outline, closed, _strokeWidth, _strokeTriangles);
    _fillBounds = fillBounds();
    _geomAnchorX = anchorX;
    _geomAnchorY = anchorY;
    _geomStroke = _strokeWidth;
    _geometryValid = true;
}

Bounds ShapeObject::localBounds() const {
    Bounds b = fillBounds();
    // Half of the stroke lies outside the outline: a width of 4 pads the bounds by 2.
    if (_strokeWidth > 0) b = b.padded(_strokeWidth / 2);
    return b;
}

Bounds ShapeObject::offscreenBounds() const {
    Bounds b = localBounds();
    if (_effect && _effect->kind() == render::FillEffect::Kind::Blur) {
        // The blur spreads past the edge; leave it room (in texels, roughly units at scale 1).
        double pad = std::max(_effect->parameter("horizontal.blurSize").value_or(0),
                              _effect->parameter("vertical.blurSize").value_or(0));
        b = b.padded(pad);
    }
    // With a mask and no effect the base class's bounds are used alone. With both, the two are
    // united so that the blur padding is kept.
    if (mask()) {
        Bounds m = DisplayObject::offscreenBounds();
        if (!_effect) return m;
        b.unite(m);
    }
    return b;
}

void ShapeObject::emitFill(FrameBuilder& builder, const render::Affine& m, float alpha) {
    // An image paint without a texture is not stopped here: it is drawn in its plain colour.
    if (_fill.kind == Paint::Kind::None || _fillTriangles.empty()) return;
    render::DrawState state;
    state.texture = _fill.kind == Paint::Kind::Image && _fill.texture ? _fill.texture.get() : nullptr;
    // The draw state carries only a plain pointer, so the builder is handed the shared pointer
    // too.
    if (state.texture) builder.retain(_fill.texture);
    render::Vertex* out = builder.allocate(state, _fillTriangles.size());
    if (!out) return;
    const Bounds& fb = _fillBounds;
    // The floor avoids a division by zero when the bounds have no width or no height.
    double bw = std::max(fb.width(), 1e-9), bh = std::max(fb.height(), 1e-9);
    bool gradient = _fill.kind == Paint::Kind::Gradient;
    Rgba c = _fill.colour;
    // Vertex colours are premultiplied: white with alpha 0.5, drawn at an alpha of 0.5, gives pa =
    // 0.25 and 0.25 in each colour channel.
    float pa = c.a * alpha;
    float cr = c.r * pa, cg = c.g * pa, cb = c.b * pa;
    for (std::size_t i = 0; i < _fillTriangles.size(); ++i) {
        const Point& p = _fillTriangles[i];
        render::Vertex& v = out[i];
        double tx, ty;
        m.apply(p.x, p.y, tx, ty);
        v.x = static_cast<float>(tx);
        v.y = static_cast<float>(ty);
        // Position within the fill bounds, from 0 to 1, then mapped onto the paint's region. At x
        // = 25 in bounds from 0 to 100, fx is 0.25; with u0 = 0.5 and u1 = 1, u is 0.625.
        float fx = static_cast<float>((p.x - fb.xMin) / bw), fy = static_cast<float>((p.y - fb.yMin) / bh);
        v.u = _fill.u0 + fx * (_fill.u1 - _fill.u0);
        v.v = _fill.v0 + fy * (_fill.v1 - _fill.v0);
        if (gradient) {
            float t = 0;
            // t is 0 where the first colour sits and 1 where the second does. For fy = 0.25, Down
            // gives 0.25 and Up gives 0.75.
            switch (_fill.direction) {
                case Paint::Direction::Down:
                    t = fy;
                    break;
                case Paint::Direction::Up:
                    t = 1 - fy;
                    break;
                case Paint::Direction::Right:
                    t = fx;
                    break;
                case Paint::Direction::Left:
                    t = 1 - fx;
                    break;
            }
            t = std::clamp(t, 0.0f, 1.0f);
            const Rgba &a0 = _fill.colour, &a1 = _fill.colour2;
            // Colour and alpha are interpolated separately and multiplied afterwards. Halfway from
            // alpha 1 to alpha 0, ca is half the object's alpha.
            float ca = (a0.a + (a1.a - a0.a) * t) * alpha;
            v.r = (a0.r + (a1.r - a0.r) * t) * ca;
            v.g = (a0.g + (a1.g - a0.g) * t) * ca;
            v.b = (a0.b + (a1.b - a0.b) * t) * ca;
            v.a = ca;
        } else {
            v.r = cr;
            v.g = cg;
            v.b = cb;
            v.a = pa;
        }
        v.p0 = v.p1 = v.p2 = v.p3 = 0;
    }
}

void ShapeObject::emitStroke(FrameBuilder& builder, const render::Affine& m, float alpha) {
    // A stroke with alpha 0 still has triangles, since these depend on the width alone, so the
    // colour has to be checked here.
    if (!hasStroke() || _strokeTriangles.empty()) return;
    render::DrawState state;
    render::Vertex* out = builder.allocate(state, _strokeTriangles.size());
    if (!out) return;
    float pa = _strokeColor.a * alpha;
    for (std::size_t i = 0; i < _strokeTriangles.size(); ++i) {
        const Point& p = _strokeTriangles[i];
        double tx, ty;
        m.apply(p.x, p.y, tx, ty);
        out[i] =
            render::Vertex{static_cast<float>(tx), static_cast<float>(ty), 0.5f, 0.5f, _strokeColor.r * pa,
                           _strokeColor.g * pa,    _strokeColor.b * pa,    pa};
    }
}

void ShapeObject::emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) {
    ensureGeometry();
    emitFill(builder, toTarget, alpha);
    emitStroke(builder, toTarget, alpha);
}

void ShapeObject::collectPropertyNames(std::vector<std::string>& out) const {
    DisplayObject::collectPropertyNames(out);
    for (const char* n : {"fillColor", "strokeColor", "strokeWidth"}) out.emplace_back(n);
    // The prefix keeps effect parameters apart from the shape's own names; getProperty() and
    // setProperty() cut its 7 characters off again.
    if (_effect)
        for (const auto& p : _effect->parameterNames()) out.push_back("effect." + p);
}

Json ShapeObject::getProperty(std::string_view name) const {
    if (name == "fillColor") return render::colourToJson(_fill.colour);
    if (name == "strokeColor") return render::colourToJson(_strokeColor);
    if (name == "strokeWidth") return _strokeWidth;
    if (name.starts_with("effect.") && _effect) {
        auto v = _effect->parameter(name.substr(7));
        return v ? Json(*v) : Json(nullptr);
    }
    return DisplayObject::getProperty(name);
}

bool ShapeObject::setProperty(std::string_view name, const Json& value) {
    // Both spellings can be written, while getProperty() here answers only to "fillColor" and
    // "strokeColor".
    if (name == "fillColor" || name == "fillColour" || name == "strokeColor" || name == "strokeColour") {
        auto c = render::colourFromJson(value);
        if (!c) return false;
        if (name.starts_with("fill"))
            setFillColor(*c);
        else
            setStrokeColor(*c);
        return true;
    }
    if (name == "strokeWidth") {
        if (!value.is_number()) return false;
        setStrokeWidth(value.get<double>());
        return true;
    }
    // Without an effect this returns false and does not ask the base class.
    if (name.starts_with("effect.")) return _effect && _effect->setParameter(name.substr(7), value);
    return DisplayObject::setProperty(name, value);
}

}  // namespace engine::display
