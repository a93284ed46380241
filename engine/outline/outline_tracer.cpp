/*
 * Turns the visible part of an image into one closed polygon, in pixels measured from the image's
 * centre. traceImageSized loads the file and pulls out its alpha bytes; traceAlpha groups them
 * into square cells, keeps the largest connected region and walks once round its outer border. The
 * points come as x, y, x, y and so on, without repeating the first. The list is empty when the
 * image cannot be read or has no visible pixel. Holes inside the region are not traced.
 */
#include "engine/outline/outline_tracer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log.h"

namespace engine::outline {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Keeps only the largest 4-connected region of solid cells (the first found on a tie).
std::vector<char> largestRegion(const std::vector<char>& solid, int w, int h) {
    // 0 means not visited; regions are numbered from 1, so best stays 0 only when no cell is
    // solid.
    std::vector<int> label(solid.size(), 0);
    int best = 0;
    std::size_t bestSize = 0;
    int next = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!solid[static_cast<std::size_t>(start)] || label[static_cast<std::size_t>(start)]) continue;
        ++next;
        std::size_t size = 0;
        stack.push_back(start);
        label[static_cast<std::size_t>(start)] = next;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            ++size;
            // Cells are stored row by row: with w 5, cell 13 is x 3, y 2.
            const int x = c % w;
            const int y = c / w;
            const int around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : around) {
                // Tested before the index is formed, since x equal to w would otherwise land on
                // the first cell of the next row.
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const auto i = static_cast<std::size_t>(n[1] * w + n[0]);
                if (!solid[i] || label[i]) continue;
                // Marked when pushed, not when popped, so a cell with several solid neighbours
                // enters the stack once and is counted once.
                label[i] = next;
                stack.push_back(static_cast<int>(i));
            }
        }
        if (size > bestSize) {
            bestSize = size;
            best = next;
        }
    }
    std::vector<char> region(solid.size(), 0);
    if (best == 0) return region;
    for (std::size_t i = 0; i < region.size(); ++i) region[i] = label[i] == best;
    return region;
}

}  // namespace

std::vector<float> traceAlpha(const std::vector<std::uint8_t>& alpha, int width, int height, int coarseness) {
    if (width <= 0 || height <= 0 ||
        alpha.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    // A coarseness below 1 is taken as 1, one cell per pixel.
    const int c = std::max(1, coarseness);
    // Rounded up so that the last pixels get a cell: width 10 with c 4 gives 3 cells, the last
    // covering 2 pixels.
    const int w = (width + c - 1) / c;
    const int h = (height + c - 1) / c;
    // One pixel with alpha above 0 makes its whole cell solid, so the outline may run outside the
    // picture's edge but does not cut into the region.
    std::vector<char> solid(static_cast<std::size_t>(w * h), 0);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (alpha[static_cast<std::size_t>(py * width + px)] > 0)
                solid[static_cast<std::size_t>((py / c) * w + px / c)] = 1;

    const std::vector<char> region = largestRegion(solid, w, h);
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && region[static_cast<std::size_t>(y * w + x)];
    };
    // The first cell row by row has no region cell above it or to its left, so its top left corner
    // is on the outer border and heading east there puts the region on the right.
    int first = -1;
    for (int i = 0; i < w * h && first < 0; ++i)
        if (region[static_cast<std::size_t>(i)]) first = i;
    if (first < 0) return {};

    // Walk the lattice of cell corners with the region on the right. Headings: east, south,
    // west, north. Ahead-left and ahead-right are the two cells in front of the corner.
    static constexpr int kDx[4] = {1, 0, -1, 0};
    // y grows downwards, so adding 1 to a heading turns right and adding 3 turns left.
    static constexpr int kDy[4] = {0, 1, 0, -1};
    auto aheadCells = [&](int vx, int vy, int d, bool right) {
        // The cells touching corner (vx, vy): (vx-1|vx, vy-1|vy).
        switch (d) {
            case 0:
                return right ? in(vx, vy) : in(vx, vy - 1);
            case 1:
                return right ? in(vx - 1, vy) : in(vx, vy);
            case 2:
                return right ? in(vx - 1, vy - 1) : in(vx - 1, vy);
            default:
                return right ? in(vx, vy - 1) : in(vx - 1, vy - 1);
        }
    };

    const int startX = first % w;
    const int startY = first / w;
    int vx = startX;
    int vy = startY;
    int d = 0;
    std::vector<std::pair<int, int>> corners;
    corners.emplace_back(vx, vy);
    // One step for each heading at each lattice corner, plus a small margin; this bounds the loop.
    const std::size_t limit = static_cast<std::size_t>(4 * (w + 1) * (h + 1)) + 4;
    for (std::size_t steps = 0; steps < limit; ++steps) {
        vx += kDx[d];
        vy += kDy[d];
        // Right empty turns right, both solid turns left, and only right solid goes straight on.
        // For a single cell at 0, 0 the walk visits (1,0), (1,1) and (0,1), turning right each
        // time, and stops back at (0,0) with four corners.
        const bool right = aheadCells(vx, vy, d, true);
        const bool left = aheadCells(vx, vy, d, false);
        int nd = d;
        if (!right)
            nd = (d + 1) % 4;  // also at a diagonal pinch: diagonal cells do not join the region
        else if (left)
            nd = (d + 3) % 4;
        // Leaves before the start corner would be added a second time.
        if (vx == startX && vy == startY && nd == 0) break;
        // Only turns are kept, so a straight edge of many cells costs two points.
        if (nd != d) corners.emplace_back(vx, vy);
        d = nd;
    }

    std::vector<float> out;
    out.reserve(corners.size() * 2);
    const float halfW = static_cast<float>(width) / 2.0f;
    const float halfH = static_cast<float>(height) / 2.0f;
    for (auto [x, y] : corners) {
        // A rounded-up cell can reach past the image: with width 10 and c 4, corner 3 lies at 12,
        // is held to 10 and ends as 5 from the centre.
        out.push_back(static_cast<float>(std::min(x * c, width)) - halfW);
        out.push_back(static_cast<float>(std::min(y * c, height)) - halfH);
    }
    return out;
}

std::vector<float> traceImage(const files::Path& image, int coarseness) {
    return traceImageSized(image, coarseness).outline;
}

TracedImage traceImageSized(const files::Path& image, int coarseness) {
    Surface loaded(IMG_Load(image.c_str()));
    if (!loaded) {
        engine::print("File error: cannot read image " + image.string() + ": " + IMG_GetError());
        return {};
    }
    // Whatever the file's format, this gives four bytes per pixel with alpha last. A picture
    // without transparency becomes opaque throughout and traces as its full rectangle.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        engine::print("File error: cannot read image " + image.string() + ": " + SDL_GetError());
        return {};
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Some surfaces allow their pixels to be read only while locked.
    SDL_LockSurface(rgba.get());
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows start pitch bytes apart, which may be more than w * 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = pixels[y * rgba->pitch + x * 4 + 3];
    SDL_UnlockSurface(rgba.get());
    return {traceAlpha(alpha, w, h, coarseness), w, h};
}

}  // namespace engine::outline
