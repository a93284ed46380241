#pragma once

#include <cstdint>
#include <span>

#include "engine/display/rect.h"

namespace engine::display {

// A rectangle showing a texture whose pixels are replaced every frame (video). The display
// size stays width by height whatever the picture's size.
class StreamingImage : public Rect {
  public:
    StreamingImage(double width, double height);

    // Straight-alpha RGBA rows from the top, pixelWidth * pixelHeight * 4 bytes (shorter input
    // leaves the rest transparent). Uploaded at the next frame.
    void updatePixels(int pixelWidth, int pixelHeight, std::span<const std::uint8_t> rgba);
    const std::shared_ptr<render::Texture>& texture() const { return fill().texture; }
};

}  // namespace engine::display
