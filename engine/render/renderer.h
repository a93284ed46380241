#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine::render {

// What draws a frame. The display list builds a DrawList on the CPU and hands it over; the GL
// renderer draws it into the window and its offscreen targets. Headless runs use the same GL
// renderer on an offscreen context.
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

}  // namespace engine::render
