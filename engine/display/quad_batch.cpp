/*
 * Draws a list of rotated, tinted quads as one run of triangles with a single texture and blend
 * state. Drawing takes room for six vertices a quad from the frame builder, then sends each quad's
 * corners through its own rotation and the target transform. Colours are written premultiplied,
 * which the converted blend factors rely on.
 */
#include "engine/display/quad_batch.h"

#include <cmath>

#include "engine/display/frame_builder.h"

namespace engine::display {

namespace {
constexpr std::uint32_t kSrcAlpha = 0x0302;
constexpr std::uint32_t kOne = 1;
}  // namespace

void QuadBatch::setBlendFunction(std::uint32_t source, std::uint32_t destination) {
    // Our colours are premultiplied, so "source times its alpha" is already done.
    _blend = render::Blend{source == kSrcAlpha ? kOne : source, destination};
}

Bounds QuadBatch::localBounds() const {
    Bounds b;
    for (const auto& q : _quads) {
        // Half the diagonal reaches the corners at any rotation, so the angle is not needed: a 6
        // by 8 quad gives 5.
        double r = std::hypot(q.width, q.height) / 2;
        b.include(q.x - r, q.y - r);
        b.include(q.x + r, q.y + r);
    }
    return b;
}

void QuadBatch::emit(FrameBuilder& builder, const render::Affine& m, float alpha) {
    if (_quads.empty()) return;
    render::DrawState st;
    st.texture = _texture.get();
    st.blend = _blend;
    // The draw state gets only a raw pointer, so the builder is handed the owning one too.
    if (_texture) builder.retain(_texture);
    render::Vertex* out = builder.allocate(st, _quads.size() * 6);
    if (!out) return;
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (const auto& q : _quads) {
        double r = q.rotation * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        double hw = q.width / 2, hh = q.height / 2;
        const double lx[4] = {-hw, hw, hw, -hw}, ly[4] = {-hh, -hh, hh, hh};
        const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
        // With a colour alpha of 0.5 and an object alpha of 0.5, pa is 0.25, and a full red is
        // written as 0.25.
        float pa = q.colour.a * alpha;
        float cr = q.colour.r * pa, cg = q.colour.g * pa, cb = q.colour.b * pa;
        double px[4], py[4];
        for (int k = 0; k < 4; ++k)
            m.apply(q.x + lx[k] * cs - ly[k] * sn, q.y + lx[k] * sn + ly[k] * cs, px[k], py[k]);
        for (int i = 0; i < 6; ++i) {
            int k = order[i];
            *out++ = render::Vertex{
                static_cast<float>(px[k]), static_cast<float>(py[k]), us[k], vs[k], cr, cg, cb, pa};
        }
    }
}

}  // namespace engine::display
