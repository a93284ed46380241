#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/colour.h"
#include "engine/render/texture.h"

namespace engine::render {

// One vertex in target pixels, with a premultiplied colour and the four per-object values that
// custom effects read (the mask program keeps its mask coordinate there).
struct Vertex {
    float x, y;
    float u, v;
    float r, g, b, a;
    float p0 = 0, p1 = 0, p2 = 0, p3 = 0;
};

enum class Program : std::uint8_t {
    Basic,  // texture times colour
    Mask,   // basic, times the mask texture's luminance at the coordinate in p0, p1
    BlurH,  // Gaussian pass along x
    BlurV,  // Gaussian pass along y
    Grayscale,
    Sepia,
    Pixelate,
    Custom,  // a registered custom effect
};

// Blend factors as OpenGL enum values. Colours are premultiplied, so normal blending is
// (ONE, ONE_MINUS_SRC_ALPHA).
struct Blend {
    std::uint32_t src = 1;       // GL_ONE
    std::uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const Blend&) const = default;
    static Blend normal() { return {}; }
    static Blend additive() { return {1, 1}; }
    static Blend multiply() { return {0x0306, 0x0303}; }  // DST_COLOR, ONE_MINUS_SRC_ALPHA
    static Blend screen() { return {1, 0x0301}; }         // ONE, ONE_MINUS_SRC_COLOR
};

// Values an effect program reads beside its texture.
struct Uniforms {
    std::array<float, 4> values{0, 0, 0, 0};  // built-in filters: blur size, sigma / intensity / block size
    float time = 0;                           // seconds
    std::string customName;                   // the custom effect's full name
    std::vector<std::pair<std::string, float>> named;  // a custom effect's typed parameters
};

struct DrawState {
    const Texture* texture = nullptr;   // nullptr draws with white
    const Texture* texture2 = nullptr;  // the mask
    Program program = Program::Basic;
    Blend blend;
    int uniforms = -1;  // index into DrawList::uniforms, -1 none
    bool operator==(const DrawState&) const = default;
};

struct Batch {
    DrawState state;
    std::uint32_t first = 0;  // index of the first vertex in the pass
    std::uint32_t count = 0;  // vertices (a multiple of 3; triangles)
};

// Everything drawn into one target: the screen (target nullptr) or a texture.
struct Pass {
    const Texture* target = nullptr;
    int width = 0;
    int height = 0;
    bool clear = true;
    Rgba clearColour{0, 0, 0, 0};
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

// A frame's drawing, built on the CPU without touching the GPU: passes in the order they must
// run (an offscreen pass always before the passes that sample it), each a list of batches.
// Consecutive triangles with the same state are one batch.
class DrawList {
  public:
    void clear();

    // Opens a pass over a target (nullptr: the screen of that pixel size); passes nest.
    void beginPass(const std::shared_ptr<Texture>& target, int width, int height, bool clear = true,
                   Rgba clearColour = {0, 0, 0, 0});
    void endPass();
    bool inPass() const { return !_open.empty(); }
    // The pixel size of the innermost open pass (0 by 0 when none is open).
    int passWidth() const { return _open.empty() ? 0 : _open.back().width; }
    int passHeight() const { return _open.empty() ? 0 : _open.back().height; }

    // Appends triangles (count a multiple of 3) to the open pass.
    void triangles(const DrawState& state, const Vertex* vertices, std::size_t count);
    // Reserves room for count vertices under state; the caller fills them.
    Vertex* allocate(const DrawState& state, std::size_t count);
    int addUniforms(Uniforms u);
    // Keeps a texture alive until the list is cleared (textures made during the frame).
    void retain(std::shared_ptr<const Texture> t) { _retained.push_back(std::move(t)); }

    const std::vector<Pass>& passes() const { return _passes; }
    const std::vector<Uniforms>& uniforms() const { return _uniforms; }
    std::size_t batchCount() const;
    std::size_t vertexCount() const;

  private:
    std::vector<Pass> _passes;  // finished, in run order
    std::vector<Pass> _open;    // the stack of open passes
    std::vector<Pass> _spare;   // reused storage
    std::vector<Uniforms> _uniforms;
    std::vector<std::shared_ptr<const Texture>> _retained;
};

}  // namespace engine::render
