#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/group.h"
#include "engine/display/quad_batch.h"
#include "engine/files/files.h"
#include "engine/particles/emitter.h"
#include "engine/runtime/events.h"

namespace engine::particles {

// A particle emitter on the display list: a quad batch that follows its emitter every frame
// (one quad per live particle, sized, turned and tinted as the particle), with the emitter's
// texture and blend functions. The particles are in the batch's own coordinates, so moving the
// display moves the emitter's origin.
class EmitterDisplay : public display::QuadBatch {
  public:
    // The texture is textureFileName() in textureFolder; a missing one prints one line (from the
    // texture cache) and the particles are drawn as plain squares.
    EmitterDisplay(std::unique_ptr<Emitter> emitter, const files::Path& textureFolder);
    // A definition file (relative paths are resources); its texture lies beside it. A broken
    // file gives an empty emitter and one printed line.
    static std::shared_ptr<EmitterDisplay> fromFile(const files::Path& path, std::uint32_t seed = 5489u);
    ~EmitterDisplay() override;

    void start() { _emitter->start(); }
    void stop() { _emitter->stop(); }
    void pause() { _emitter->pause(); }
    Emitter::State state() const { return _emitter->state(); }

    Emitter& emitter() { return *_emitter; }
    const Emitter& emitter() const { return *_emitter; }
    // Rebuilds the quads from the particles now (done each frame; call it after driving the
    // emitter by hand).
    void sync();

    void emit(display::FrameBuilder& builder, const render::Affine& toTarget, float alpha) override;

  private:
    std::unique_ptr<Emitter> _emitter;
    ListenerId _frameListenerId = 0;
};

// An emitter display from a definition file, inserted into parent (the stage when nullptr) at
// x, y.
std::shared_ptr<EmitterDisplay> newEmitter(display::Group* parent, const files::Path& path, double x,
                                           double y, std::uint32_t seed = 5489u);

}  // namespace engine::particles
