#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/render/vertex_buffer_sizer.h"

namespace engine::render {

// Draws draw lists with OpenGL 3.3 core. Needs a current context for its whole life.
// Premultiplied alpha throughout; one vertex buffer upload per pass; a draw per batch.
class GlRenderer : public Renderer {
  public:
    // nullptr (one printed line) when the current context is not OpenGL 3.3 or later.
    static std::unique_ptr<GlRenderer> create();
    ~GlRenderer() override;

    std::string name() const override { return _name; }
    void execute(const DrawList& list) override;
    std::optional<std::vector<std::uint8_t>> readTarget(const Texture& target) override;
    // GL_MAX_TEXTURE_SIZE. A picture wider or taller is uploaded scaled down to fit (one line per
    // texture) rather than left blank.
    int maxTextureSize() const override { return _maxTextureSize; }

    // Waits until everything sent so far is drawn. An offscreen surface has no real swap to
    // push the frame out, so without this its drawing queues up frame after frame.
    void finish() { glFinish(); }

    // Off: the passes into the screen are left out, for a headless run that nobody watches (its
    // screenshots and captures draw into targets of their own), and so are the passes into
    // frame-only targets that only those fed. Every other offscreen pass still runs, as later
    // frames and captures sample what it drew (a snapshot drawn once, a cached effect).
    void setDrawsScreen(bool on) { _drawsScreen = on; }
    bool drawsScreen() const { return _drawsScreen; }

    // Draw calls made by the last execute (tests of batching, the benchmark).
    std::size_t lastDrawCalls() const { return _drawCalls; }
    // The vertex buffer's size in bytes now, and how often it was given a new size.
    std::size_t vertexBufferCapacity() const { return _vboCapacity; }
    std::size_t vertexBufferResizes() const { return _vboResizes; }

  private:
    GlRenderer() = default;
    struct GpuTexture {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        int width = 0;  // of the Texture last seen
        int height = 0;
        int gpuWidth = 0;  // as uploaded (smaller when scaled down to fit)
        int gpuHeight = 0;
        std::uint64_t version = 0;
        bool reportedTooLarge = false;
        TextureFilter filter = TextureFilter::Linear;
    };
    struct ProgramInfo {
        GLuint program = 0;
        GLint targetSize = -1, flipY = -1, texture = -1, mask = -1, texelSize = -1, values = -1, time = -1;
        std::map<std::string, GLint> named;
        bool failed = false;
        std::uint64_t generation = 0;
    };

    bool init();
    // Which passes of the list to run: all while the screen is drawn.
    const std::vector<bool>& passesToRun(const DrawList& list);
    GpuTexture* gpu(const Texture* t);
    GLuint bindTarget(const Texture* t);
    ProgramInfo* program(Program p, const std::string& customName);
    std::optional<ProgramInfo> build(const std::string& label, const char* fragment);
    void releaseDead();

    std::string _name;
    bool _drawsScreen = true;
    std::vector<bool> _run;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    std::size_t _vboCapacity = 0;
    std::size_t _vboResizes = 0;
    std::size_t _vboOffset = 0;  // where the next pass's vertices go
    VertexBufferSizer _vboSizer;
    std::unordered_map<std::uint64_t, GpuTexture> _textures;
    std::map<int, ProgramInfo> _builtins;
    std::map<std::string, ProgramInfo> _custom;
    std::size_t _drawCalls = 0;
    int _maxTextureSize = 1024;
};

}  // namespace engine::render
