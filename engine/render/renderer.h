#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine::render {

// What draws a frame. The display list builds a DrawList on the CPU and hands it over; the GL
// renderer draws it into the window and its offscreen targets. Headless runs use the same GL
// renderer on an offscreen context; a renderer without a GPU (NullRenderer) only counts.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual std::string name() const = 0;
    // Runs every pass of the list in order. The screen pass draws into the window's back buffer.
    virtual void execute(const DrawList& list) = 0;
    // Reads back a target texture drawn by an earlier execute, as premultiplied RGBA rows from
    // the top; nullopt when it cannot.
    virtual std::optional<std::vector<std::uint8_t>> readTarget(const Texture& target) = 0;
    // The largest width or height a texture may have; larger pictures are drawn scaled down.
    virtual int maxTextureSize() const { return 8192; }
};

// Draws nothing; keeps the counts of the last list (tests of batching, machines without GL).
class NullRenderer : public Renderer {
  public:
    std::string name() const override { return "none"; }
    void execute(const DrawList& list) override {
        lastBatches = list.batchCount();
        lastVertices = list.vertexCount();
        lastPasses = list.passes().size();
        ++frames;
    }
    std::optional<std::vector<std::uint8_t>> readTarget(const Texture&) override { return std::nullopt; }

    std::size_t lastBatches = 0;
    std::size_t lastVertices = 0;
    std::size_t lastPasses = 0;
    std::size_t frames = 0;
};

}  // namespace engine::render
