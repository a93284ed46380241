/*
 * Puts an emitter on the display list by copying its published particles into the quads of a
 * batch. The emitter does the simulating; sync() rewrites the quads from it on each enterFrame
 * event and again just before drawing. Texture and blend functions are read from the emitter once,
 * in the constructor.
 */
#include "engine/particles/emitter_display.h"

#include "engine/display/display.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"

namespace engine::particles {

// A null emitter is replaced by an empty one, so _emitter is set from here on and the other
// methods use it without a check.
EmitterDisplay::EmitterDisplay(std::unique_ptr<Emitter> emitter, const files::Path& textureFolder)
    : _emitter(emitter ? std::move(emitter) : std::make_unique<Emitter>(Json())) {
    std::shared_ptr<render::Texture> texture;
    if (!_emitter->textureFileName().empty())
        texture = render::TextureCache::instance().load(textureFolder / _emitter->textureFileName());
    setTexture(texture ? texture : render::Texture::white());
    setBlendFunction(static_cast<std::uint32_t>(_emitter->blendFuncSource()),
                     static_cast<std::uint32_t>(_emitter->blendFuncDestination()));
    // Listening after the emitter did means we see this frame's particles, not the last frame's.
    _frameListenerId = runtime().events().addEventListener("enterFrame", [this](const Json&) {
        sync();
        return false;
    });
    sync();
}

EmitterDisplay::~EmitterDisplay() {
    // The listener captures this and must not outlive the display.
    runtime().events().removeEventListener(_frameListenerId);
}

std::shared_ptr<EmitterDisplay> EmitterDisplay::fromFile(const files::Path& path, std::uint32_t seed) {
    auto resolved = display::resolveResourcePath(path);
    // An unresolved path still gives a display, with no particles, so newEmitter() can use the
    // result without testing it.
    if (!resolved) return std::make_shared<EmitterDisplay>(nullptr, files::Path());
    return std::make_shared<EmitterDisplay>(Emitter::fromFile(*resolved, seed), resolved->parent_path());
}

void EmitterDisplay::sync() {
    const auto& particles = _emitter->particles();
    auto& out = quads();
    // Quads are matched to particles by position only; a quad may stand for a different particle
    // after one has died.
    out.resize(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        Quad& q = out[i];
        q.x = p.x;
        q.y = p.y;
        q.width = q.height = p.size;
        q.rotation = p.rotation;
        q.colour = render::Rgba{p.r, p.g, p.b, p.a};
    }
}

void EmitterDisplay::emit(display::FrameBuilder& builder, const render::Affine& toTarget, float alpha) {
    sync();  // an emitter driven by hand may have moved since the frame began
    QuadBatch::emit(builder, toTarget, alpha);
}

std::shared_ptr<EmitterDisplay> newEmitter(display::Group* parent, const files::Path& path, double x,
                                           double y, std::uint32_t seed) {
    auto e = EmitterDisplay::fromFile(path, seed);
    e->x = x;
    e->y = y;
    if (parent)
        parent->insert(e);
    else
        display::Display::current().stage()->insert(e);
    return e;
}

}  // namespace engine::particles
