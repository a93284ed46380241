#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/display/bounds.h"
#include "engine/render/affine.h"
#include "engine/render/draw_list.h"

namespace engine::display {

class DisplayObject;

// Offscreen targets reused from frame to frame by size, so effects and masks do not make GPU
// objects every frame. A target handed out is not handed out again in the same frame.
class TargetPool {
  public:
    std::shared_ptr<render::Texture> acquire(int width, int height);
    // Call after the frame's list has run: every target is free again; long-idle ones are dropped.
    void endFrame();
    // Drops every target not handed out now.
    void releaseIdle();
    std::size_t size() const { return _slots.size(); }

  private:
    struct Slot {
        std::shared_ptr<render::Texture> texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Slot> _slots;
};

// Walks display objects into a DrawList. Objects with a mask, a fill effect or a clip are drawn
// into an offscreen target first and then composited (through the effect's passes).
class FrameBuilder {
  public:
    // pixelScale: target pixels per content unit (for sizing snapshots and text); time in seconds.
    FrameBuilder(render::DrawList& list, TargetPool& pool, double pixelScale, double timeSeconds);

    // Draws obj under its parent's transform and alpha (skips it while invisible or at alpha 0).
    void draw(DisplayObject& obj, const render::Affine& parentToTarget, float parentAlpha);

    render::Vertex* allocate(const render::DrawState& state, std::size_t count) {
        return _list.allocate(state, count);
    }
    void retain(const std::shared_ptr<render::Texture>& t) { _list.retain(t); }
    // A textured quad over a local rectangle.
    void quad(const render::DrawState& state, const render::Affine& m, const Bounds& local, float u0,
              float v0, float u1, float v1, float r, float g, float b, float a);

    // The part of a local rectangle that can show in the open pass under m, padded by margin
    // local units and clipped to the rectangle (all of it when m cannot be inverted).
    Bounds visiblePart(const render::Affine& m, const Bounds& local, double margin = 0) const;

    render::DrawList& list() { return _list; }
    TargetPool& pool() { return _pool; }
    double pixelScale() const { return _pixelScale; }
    double time() const { return _time; }
    // The largest offscreen target side (the renderer's texture limit).
    int maxTextureSize() const { return _maxTextureSize; }
    void setMaxTextureSize(int size) { _maxTextureSize = std::max(1, size); }

  private:
    void drawOffscreen(DisplayObject& obj, const render::Affine& m, float alpha);
    void fullTargetQuad(const render::Texture* source, int width, int height, render::Program program,
                        int uniforms, const std::array<float, 4>& params);

    render::DrawList& _list;
    TargetPool& _pool;
    double _pixelScale;
    double _time;
    int _maxTextureSize = 8192;
};

}  // namespace engine::display
