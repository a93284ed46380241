/*
 * Shows a picture whose pixels are replaced in place: the constructor gives the fill a one-texel
 * opaque black texture, and updatePixels() writes into that same texture.
 */
#include "engine/display/streaming_image.h"

namespace engine::display {

StreamingImage::StreamingImage(double width, double height) : Rect(width, height) {
    setFill(Paint::image(render::Texture::fromPixels(1, 1, {0, 0, 0, 255})));
}

void StreamingImage::updatePixels(int pixelWidth, int pixelHeight, std::span<const std::uint8_t> rgba) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    fill().texture->updateStraightPixels(pixelWidth, pixelHeight, rgba);
}

}  // namespace engine::display
