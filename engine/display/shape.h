#pragma once

#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/paint.h"
#include "engine/render/effect.h"

namespace engine::display {

// A display object with a fill and a stroke: rectangles, rounded rectangles, circles, polygons,
// lines, images, text, sprites and snapshots. Only these carry fill effects.
class ShapeObject : public DisplayObject {
  public:
    const Paint& fill() const { return _fill; }
    void setFill(Paint paint) {
        _fill = std::move(paint);
        touch();
    }
    // Tints an image fill; otherwise the fill becomes this solid colour.
    void setFillColor(Rgba c);
    const Rgba& strokeColor() const { return _strokeColor; }
    void setStrokeColor(Rgba c) {
        _strokeColor = c;
        touch();
    }
    double strokeWidth() const { return _strokeWidth; }
    void setStrokeWidth(double w);
    // Stroke width 0 or a stroke colour with alpha 0 draws no stroke.
    bool hasStroke() const { return _strokeWidth > 0 && _strokeColor.a > 0; }

    // The fill effect by name (built-in or registered custom); false (nothing changes) for an
    // unknown name.
    bool setEffect(std::string_view name);
    void clearEffect() {
        _effect.reset();
        _effectCache.reset();
    }
    render::FillEffect* effect() const { return _effect.get(); }

    // The last result of a fill effect that is not time-driven, reused while nothing that shows
    // in it changed. The key is empty when the result may not be reused.
    virtual std::vector<double> effectCacheKey(int width, int height) const;
    std::shared_ptr<render::Texture>& effectCache() { return _effectCache; }
    std::vector<double>& effectCacheStoredKey() { return _effectCacheKey; }
    std::uint64_t contentVersion() const { return _contentVersion; }

    Bounds localBounds() const override;
    bool needsOffscreen() const override { return DisplayObject::needsOffscreen() || _effect != nullptr; }
    Bounds offscreenBounds() const override;
    void emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) override;

  protected:
    // The rectangle the fill covers (and images stretch over), in local coordinates.
    virtual Bounds fillBounds() const = 0;
    // The outline the stroke follows, and whether it is closed.
    virtual void buildOutline(std::vector<Point>& outline, bool& closed) const = 0;
    // Triangles of the fill; the default fans the outline (convex shapes).
    virtual void buildFill(const std::vector<Point>& outline, std::vector<Point>& triangles) const;
    virtual bool hasFillArea() const { return true; }
    void invalidateGeometry() {
        _geometryValid = false;
        touch();
    }
    // Something that shows changed (cached effect results are stale).
    void touch() { ++_contentVersion; }

    void collectPropertyNames(std::vector<std::string>& out) const override;
    Json getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Json& value) override;

    void emitFill(FrameBuilder& builder, const render::Affine& toTarget, float alpha);
    void emitStroke(FrameBuilder& builder, const render::Affine& toTarget, float alpha);

  private:
    void ensureGeometry() const;

    Paint _fill;
    Rgba _strokeColor{1, 1, 1, 1};
    double _strokeWidth = 0;
    std::unique_ptr<render::FillEffect> _effect;
    std::shared_ptr<render::Texture> _effectCache;
    std::vector<double> _effectCacheKey;
    std::uint64_t _contentVersion = 1;

    mutable bool _geometryValid = false;
    mutable double _geomAnchorX = -1, _geomAnchorY = -1, _geomStroke = -1;
    mutable std::vector<Point> _fillTriangles;
    mutable std::vector<Point> _strokeTriangles;
    mutable Bounds _fillBounds;
};

using ShapePtr = std::shared_ptr<ShapeObject>;

}  // namespace engine::display
