#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/files.h"
#include "engine/render/texture.h"

namespace engine::render {

// Decodes an image file (PNG, JPEG, ...) into a premultiplied texture. A missing or undecodable
// file prints one "File error: ..." line and gives nullptr.
std::shared_ptr<Texture> loadImageFile(const files::Path& path);

// The same decoding into premultiplied pixels and their size; nullopt (its line printed) when
// the file is missing or does not decode.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
// report false: silent (for worker threads; the caller reports).
std::optional<DecodedImage> decodeImageFile(const files::Path& path, bool report = true);
// The width and height a PNG file's header gives, without decoding it (nullopt for other files).
std::optional<std::pair<int, int>> pngSize(const files::Path& path);
// Readies the decoders once on this thread, before images are decoded on others.
void prepareImageDecoding();

// Writes pixels (premultiplied, as textures hold them) as PNG, or JPEG when the name ends in
// ".jpg" or ".jpeg". One "File error: ..." line and false on failure.
bool saveImageFile(const Texture& texture, const files::Path& path);

}  // namespace engine::render
