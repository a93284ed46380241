#pragma once

#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/render/colour.h"
#include "engine/render/draw_list.h"

namespace engine::display {

// Many textured, tinted, rotated quads in one draw (particles). Quads are in the batch's local
// coordinates and drawn in order with one texture and one blend function.
class QuadBatch : public DisplayObject {
  public:
    struct Quad {
        float x = 0, y = 0;  // centre
        float width = 1, height = 1;
        float rotation = 0;               // degrees clockwise
        render::Rgba colour{1, 1, 1, 1};  // straight alpha; multiplied by the texture
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    QuadBatch() = default;

    void setTexture(std::shared_ptr<render::Texture> texture) { _texture = std::move(texture); }
    const std::shared_ptr<render::Texture>& texture() const { return _texture; }
    // Blend factors as OpenGL enum values, with the meaning they have for straight-alpha colours
    // (as particle definitions give them: GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA is normal,
    // GL_SRC_ALPHA, GL_ONE additive). Converted for premultiplied drawing.
    void setBlendFunction(std::uint32_t source, std::uint32_t destination);
    const render::Blend& blend() const { return _blend; }

    std::vector<Quad>& quads() { return _quads; }
    const std::vector<Quad>& quads() const { return _quads; }

    Bounds localBounds() const override;
    void emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) override;

  private:
    std::shared_ptr<render::Texture> _texture;
    render::Blend _blend;
    std::vector<Quad> _quads;
};

}  // namespace engine::display
