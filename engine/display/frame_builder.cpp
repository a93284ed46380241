/*
 * Records a display tree as passes and vertices in a draw list; nothing is drawn until a renderer
 * runs the list. FrameBuilder::draw decides for each object whether it goes straight into the open
 * pass or through drawOffscreen, which renders it to a texture, applies its effect, and then puts
 * that texture into the enclosing pass, through the mask if there is one. Working textures come
 * from the TargetPool, which hands each out once per frame. Its endFrame has to wait until the
 * list has run, since that makes them free for reuse.
 */
#include "engine/display/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display_object.h"
#include "engine/display/mask.h"
#include "engine/display/shape.h"

namespace engine::display {

// Only an exact size match is reused. A slot stays taken until endFrame even once its pass is
// closed, because later commands in the list still read it; two objects of the same size in one
// frame therefore get two textures.
std::shared_ptr<render::Texture> TargetPool::acquire(int width, int height) {
    for (auto& s : _slots)
        if (!s.inUse && s.texture->width() == width && s.texture->height() == height &&
            s.texture->kind() == render::Texture::Kind::Target) {
            s.inUse = true;
            s.idleFrames = 0;
            return s.texture;
        }
    _slots.push_back(Slot{render::Texture::target(width, height), true, 0});
    _slots.back().texture->setFrameOnly(true);
    return _slots.back().texture;
}

// A slot is dropped at the 121st call in a row that finds it unused. Display's captures call this
// too, so they count towards that as frames do.
void TargetPool::endFrame() {
    for (auto& s : _slots) {
        if (s.inUse)
            s.idleFrames = 0;
        else
            ++s.idleFrames;
        s.inUse = false;
    }
    std::erase_if(_slots, [](const Slot& s) { return s.idleFrames > 120; });
}

void TargetPool::releaseIdle() {
    std::erase_if(_slots, [](const Slot& s) { return !s.inUse; });
}

FrameBuilder::FrameBuilder(render::DrawList& list, TargetPool& pool, double pixelScale, double timeSeconds)
    : _list(list), _pool(pool), _pixelScale(pixelScale), _time(timeSeconds) {}

// Returning early leaves out whatever emit would have drawn, children included. Alpha multiplies
// down the tree: 0.5 inside 0.5 gives 0.25.
void FrameBuilder::draw(DisplayObject& obj, const render::Affine& parentToTarget, float parentAlpha) {
    if (!obj.isVisible || obj.alpha <= 0) return;
    render::Affine m = parentToTarget * obj.localTransform();
    float a = parentAlpha * static_cast<float>(obj.alpha);
    if (obj.needsOffscreen())
        drawOffscreen(obj, m, a);
    else
        obj.emit(*this, m, a);
}

// Takes the pass's corners back into local coordinates and intersects their bounding box, widened
// by margin local units, with local. At a scale of 2 in a 960 by 720 pass the corners span 0 to
// 480 across; with a margin of 1, a layer from -200 to 1000 is cut to -1 to 481. Under rotation
// the box is larger than what shows, so nothing visible is lost.
Bounds FrameBuilder::visiblePart(const render::Affine& m, const Bounds& local, double margin) const {
    const int w = _list.passWidth(), h = _list.passHeight();
    if (w <= 0 || h <= 0 || !m.invertible() || local.empty()) return local;
    const render::Affine back = m.inverse();
    Bounds seen;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {double(w), 0.0}, {double(w), double(h)}, {0.0, double(h)}}) {
        double lx, ly;
        back.apply(x, y, lx, ly);
        seen.include(lx, ly);
    }
    seen = seen.padded(margin);
    return Bounds::of(std::max(seen.xMin, local.xMin), std::max(seen.yMin, local.yMin),
                      std::min(seen.xMax, local.xMax), std::min(seen.yMax, local.yMax));
}

void FrameBuilder::quad(const render::DrawState& state, const render::Affine& m, const Bounds& l, float u0,
                        float v0, float u1, float v1, float r, float g, float b, float a) {
    render::Vertex* out = _list.allocate(state, 6);
    if (!out) return;
    double px[4], py[4];
    m.apply(l.xMin, l.yMin, px[0], py[0]);
    m.apply(l.xMax, l.yMin, px[1], py[1]);
    m.apply(l.xMax, l.yMax, px[2], py[2]);
    m.apply(l.xMin, l.yMax, px[3], py[3]);
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int k = order[i];
        out[i] =
            render::Vertex{static_cast<float>(px[k]), static_cast<float>(py[k]), us[k], vs[k], r, g, b, a};
    }
}

// Runs the whole source through a program onto a target of the given size, with vertex colours of
// 1 so they change nothing. The state holds a bare pointer: the source must live until the list
// has run, which a pool slot in use ensures.
void FrameBuilder::fullTargetQuad(const render::Texture* source, int width, int height,
                                  render::Program program, int uniforms, const std::array<float, 4>& params) {
    render::DrawState st;
    st.texture = source;
    st.program = program;
    st.uniforms = uniforms;
    render::Vertex* out = _list.allocate(st, 6);
    if (!out) return;
    const float xs[4] = {0, float(width), float(width), 0}, ys[4] = {0, 0, float(height), float(height)};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int k = order[i];
        out[i] = render::Vertex{xs[k], ys[k], us[k],     vs[k],     1,         1,
                                1,     1,     params[0], params[1], params[2], params[3]};
    }
}

void FrameBuilder::drawOffscreen(DisplayObject& obj, const render::Affine& m, float alpha) {
    Bounds L = obj.offscreenBounds();
    if (L.empty() || L.width() <= 0 || L.height() <= 0) return;
    double s = m.maxScale();
    if (!(s > 0)) return;

    auto* shape = dynamic_cast<ShapeObject*>(&obj);
    render::FillEffect* effect = shape ? shape->effect() : nullptr;
    // Only what can show is drawn offscreen: a room's layer reaches well past the screen. Effects
    // whose look depends on the whole picture (pixel blocks, custom shaders) keep all of it; a
    // blur keeps its reach around what shows, so the screen's edge blurs as before.
    using Kind = render::FillEffect::Kind;
    if (!effect || effect->kind() == Kind::Blur || effect->kind() == Kind::Grayscale ||
        effect->kind() == Kind::Sepia) {
        // Counted in target pixels and divided by s to give local units: a blur of 10 at scale 2
        // reaches 12 pixels, or 6 units.
        double reach = 2;
        if (effect && effect->kind() == Kind::Blur)
            reach += std::max(effect->parameter("horizontal.blurSize").value_or(0),
                              effect->parameter("vertical.blurSize").value_or(0));
        L = visiblePart(m, L, reach / s);
        if (L.empty() || L.width() <= 0 || L.height() <= 0) return;
    }
    // The 1e-6 stops rounding noise from adding a pixel: 100.0000001 gives 100, not 101. Past the
    // size limit the picture gets coarser, but still covers L.
    int W = std::clamp(static_cast<int>(std::ceil(L.width() * s - 1e-6)), 1, _maxTextureSize);
    int H = std::clamp(static_cast<int>(std::ceil(L.height() * s - 1e-6)), 1, _maxTextureSize);
    // An empty key means the result is not kept. The key uses W and H from before a blur shrinks
    // them.
    std::vector<double> key = effect ? shape->effectCacheKey(W, H) : std::vector<double>{};
    // The area's place too: a moving mask moves it without changing its size.
    if (!key.empty()) key.insert(key.end(), {L.xMin, L.yMin, L.xMax, L.yMax});
    std::shared_ptr<render::Texture> source;
    render::Program program = render::Program::Basic;
    int uniforms = -1;
    std::array<float, 4> params{0, 0, 0, 0};

    // A wide blur is worked out on a smaller picture: the result looks the same, and a blurred
    // room behind the menus is redrawn every frame.
    double shrink = 1;
    if (effect && effect->kind() == render::FillEffect::Kind::Blur) {
        const double radius = std::max(effect->parameter("horizontal.blurSize").value_or(0),
                                       effect->parameter("vertical.blurSize").value_or(0));
        // A radius of 20 gives 4, so a 400-pixel side becomes 100. The blur sizes and sigmas are
        // divided by the same number below, to spread equally far once the picture is scaled back
        // up.
        shrink = radius >= 16 ? 4 : radius >= 8 ? 2 : 1;
        W = std::max(1, static_cast<int>(std::ceil(W / shrink)));
        H = std::max(1, static_cast<int>(std::ceil(H / shrink)));
    }

    // A hit skips emit and the effect passes; the stored texture already has the effect in it, so
    // program stays Basic.
    if (!key.empty() && shape->effectCache() && shape->effectCacheStoredKey() == key) {
        source = shape->effectCache();  // nothing changed: last frame's result
        _list.retain(source);
    } else {
        auto first = _pool.acquire(W, H);
        _list.beginPass(first, W, H);
        render::Affine toTarget = render::Affine::scale(W / L.width(), H / L.height()) *
                                  render::Affine::translate(-L.xMin, -L.yMin);
        // Drawn at full alpha; the object's alpha goes on the finished picture, so overlapping
        // parts do not show through each other.
        obj.emit(*this, toTarget, 1.0f);
        _list.endPass();
        source = first;
        if (effect) {
            render::Uniforms u;
            u.time = static_cast<float>(_time);
            switch (effect->kind()) {
                // Only the horizontal half runs here, into a second texture, as a pass cannot read
                // the target it writes. The vertical half is left in program for whichever quad
                // comes next.
                case Kind::Blur: {
                    render::Uniforms h = u;
                    h.values = {
                        static_cast<float>(effect->parameter("horizontal.blurSize").value_or(0) / shrink),
                        static_cast<float>(effect->parameter("horizontal.sigma").value_or(1) / shrink), 0, 0};
                    auto second = _pool.acquire(W, H);
                    _list.beginPass(second, W, H);
                    fullTargetQuad(source.get(), W, H, render::Program::BlurH, _list.addUniforms(h), params);
                    _list.endPass();
                    source = second;
                    program = render::Program::BlurV;
                    u.values = {
                        static_cast<float>(effect->parameter("vertical.blurSize").value_or(0) / shrink),
                        static_cast<float>(effect->parameter("vertical.sigma").value_or(1) / shrink), 0, 0};
                    break;
                }
                case Kind::Grayscale:
                    program = render::Program::Grayscale;
                    break;
                case Kind::Sepia:
                    program = render::Program::Sepia;
                    u.values = {effect->parameter("intensity").value_or(1), 0, 0, 0};
                    break;
                case Kind::Pixelate:
                    program = render::Program::Pixelate;
                    u.values = {effect->parameter("numPixels").value_or(1), 0, 0, 0};
                    break;
                case Kind::Custom:
                    program = render::Program::Custom;
                    u.customName = effect->name();
                    u.named = effect->uniforms();
                    params = effect->slots();
                    break;
            }
            uniforms = _list.addUniforms(std::move(u));
            // The mask needs this because its quad uses the Mask program and overwrites p0 and p1,
            // leaving no room for the effect's own program.
            if (!key.empty() || obj.mask()) {
                // Resolve the effect into a texture: kept for later frames, or for the mask.
                std::shared_ptr<render::Texture> out;
                if (!key.empty()) {
                    auto& cache = shape->effectCache();
                    if (!cache || cache->width() != W || cache->height() != H ||
                        cache->kind() != render::Texture::Kind::Target)
                        cache = render::Texture::target(W, H);
                    out = cache;
                    // Stored as the pass is recorded, so the list must run for the texture to
                    // match its key.
                    shape->effectCacheStoredKey() = key;
                } else {
                    out = _pool.acquire(W, H);
                }
                _list.beginPass(out, W, H);
                fullTargetQuad(source.get(), W, H, program, uniforms, params);
                _list.endPass();
                source = out;
                program = render::Program::Basic;
                uniforms = -1;
                params = {0, 0, 0, 0};
            }
        }
    }

    render::DrawState st;
    st.texture = source.get();
    st.program = program;
    st.uniforms = uniforms;
    const Mask* mask = obj.mask().get();
    if (mask) {
        st.program = render::Program::Mask;
        st.texture2 = mask->texture().get();
        _list.retain(mask->texture());
    }
    render::Vertex* out = _list.allocate(st, 6);
    if (!out) return;
    const double lx[4] = {L.xMin, L.xMax, L.xMax, L.xMin}, ly[4] = {L.yMin, L.yMin, L.yMax, L.yMax};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    render::Affine toMask = obj.maskTransform().inverse();
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int k = order[i];
        double tx, ty;
        m.apply(lx[k], ly[k], tx, ty);
        // Alpha goes into all four channels, which is how premultiplied colour fades.
        render::Vertex v{static_cast<float>(tx),
                         static_cast<float>(ty),
                         us[k],
                         vs[k],
                         alpha,
                         alpha,
                         alpha,
                         alpha,
                         params[0],
                         params[1],
                         params[2],
                         params[3]};
        if (mask) {
            double mx, my;
            toMask.apply(lx[k], ly[k], mx, my);
            // Mask coordinates are centred: with a width of 100, -50 gives 0, 0 gives 0.5 and 50
            // gives 1.
            v.p0 = static_cast<float>((mx + mask->width() / 2) / mask->width());
            v.p1 = static_cast<float>((my + mask->height() / 2) / mask->height());
        }
        out[i] = v;
    }
}

}  // namespace engine::display
