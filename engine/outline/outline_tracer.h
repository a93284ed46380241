#pragma once

#include <cstdint>
#include <vector>

#include "engine/files/files.h"

namespace engine::outline {

// The outline of the opaque part of an image, as a flat list x1, y1, x2, y2, ... in pixels
// relative to the image centre, going clockwise on screen (y down). Pixels count as opaque when
// their alpha is above 0; the image is looked at in square cells of coarseness pixels, a cell
// being opaque when any of its pixels is. Only the largest 4-connected opaque region is traced,
// and only its outer edge: holes stay inside. The polygon runs along cell edges, with a vertex
// only where it turns.
//
// Empty when nothing is opaque. An image that cannot be read prints one "File error: " line and
// gives an empty list.
std::vector<float> traceImage(const files::Path& image, int coarseness);

// The same with the image's size in pixels, which callers need to bring the outline to the size
// the image is drawn at (0 by 0 when it cannot be read).
struct TracedImage {
    std::vector<float> outline;
    int width = 0;
    int height = 0;
};
TracedImage traceImageSized(const files::Path& image, int coarseness);

// The same over an alpha channel (width * height bytes, row by row).
std::vector<float> traceAlpha(const std::vector<std::uint8_t>& alpha, int width, int height, int coarseness);

}  // namespace engine::outline
