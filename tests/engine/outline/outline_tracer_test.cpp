/*
 * Traces polygons around the opaque part of images and compares them with expected corners. Shapes
 * are functions of the pixel position, which become either a plain alpha array or a PNG on disk;
 * the flat list of coordinates that comes back is paired into points or probed with an even-odd
 * test. Coordinates are relative to the image centre with y growing downwards. The expected lists
 * start at the left end of the topmost edge and run clockwise on screen, and since they are
 * compared exactly, start and direction count too.
 */
#include "engine/outline/outline_tracer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/temp_dirs.h"

using engine::outline::traceAlpha;
using engine::outline::traceImage;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

using Shape = std::function<bool(int x, int y)>;

// One byte per pixel, row after row: in an image 5 wide, pixel (2, 1) is byte 1 * 5 + 2 = 7.
std::vector<std::uint8_t> alphaOf(int w, int h, const Shape& opaque) {
    std::vector<std::uint8_t> a(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = opaque(x, y) ? 255 : 0;
    return a;
}

// Writes a PNG whose alpha follows the shape (colour is arbitrary).
bool writePng(const engine::files::Path& path, int w, int h, const Shape& opaque) {
    // RGBA32 is defined by byte order, so bytes 0 to 3 are red, green, blue and alpha on big and
    // little endian machines alike.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by the pitch, which is in bytes and may be larger than w * 4.
            std::uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = 200, p[1] = 100, p[2] = 50, p[3] = opaque(x, y) ? 255 : 0;
        }
    // The outcome is kept in a variable so that the surface is freed after a failed save too.
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

std::vector<std::pair<float, float>> points(const std::vector<float>& flat) {
    std::vector<std::pair<float, float>> out;
    // The bound is written as i + 1 because size() - 1 would wrap round on an empty list. A single
    // value left at the end is dropped.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) out.emplace_back(flat[i], flat[i + 1]);
    return out;
}

// Even-odd rule, as the hit test of the callers.
bool inside(const std::vector<float>& flat, float x, float y) {
    const auto p = points(flat);
    bool in = false;
    // j trails i by one and starts at the last point, which brings in the closing edge. Without
    // points j wraps round, but the loop body never runs.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // An edge counts only when its ends lie on different sides of y. That leaves out
        // horizontal edges, for which the division below would be by zero. Each crossing to the
        // right of the point flips the answer.
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            in = !in;
    }
    return in;
}

using Points = std::vector<std::pair<float, float>>;

}  // namespace

TEST(OutlineImages, TransparentCornerIsCutOutOfTheOutline) {
    TempDirs dirs;
    const auto file = dirs.root() / "note.png";
    // The centre is at (20, 20), so the image corner (20, 0) becomes (0, -20). The cut at 20 is a
    // multiple of the cell size 2, which is why the outline follows it exactly.
    ASSERT_TRUE(writePng(file, 40, 40, [](int x, int y) { return !(x < 20 && y < 20); }));
    const auto outline = traceImage(file, 2);
    EXPECT_EQ(points(outline), (Points{{0, -20}, {20, -20}, {20, 20}, {-20, 20}, {-20, 0}, {0, 0}}));
    EXPECT_FALSE(inside(outline, -10, -10));  // the transparent corner
    EXPECT_TRUE(inside(outline, 10, -10));
    EXPECT_TRUE(inside(outline, -10, 10));
    EXPECT_TRUE(inside(outline, 10, 10));
}

TEST(OutlineImages, ImageWithoutAlphaIsItsRectangle) {
    TempDirs dirs;
    const auto file = dirs.root() / "plain.bmp";
    // A format without an alpha channel. The size of 10 by 6 gives the half sizes 5 and 3 in the
    // expected corners.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(SDL_SaveBMP(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(points(traceImage(file, 2)), (Points{{-5, -3}, {5, -3}, {5, 3}, {-5, 3}}));
}

TEST(OutlineImages, UnreadableImagesGiveNothingAndOneLine) {
    TempDirs dirs;
    const auto garbage = dirs.root() / "broken.png";
    // The file begins with the PNG signature, so it passes for a PNG by its first bytes and fails
    // only when it is decoded.
    ASSERT_TRUE(engine::files::writeAtomic(garbage, "\x89PNG\r\n\x1a\nnot really"));
    const auto empty = dirs.root() / "empty.png";
    ASSERT_TRUE(engine::files::writeAtomic(empty, ""));
    for (const auto& file : {garbage, empty, dirs.root() / "missing.png"}) {
        PrintCapture print;
        EXPECT_TRUE(traceImage(file, 2).empty()) << file;
        ASSERT_EQ(print.lines().size(), 1u) << file;
        EXPECT_EQ(print.lines()[0].rfind("File error: ", 0), 0u);
    }
}

// The coarseness is the side of a cell in pixels.
struct AlphaCase {
    const char* name;
    int w, h, coarseness;
    Shape opaque;
    Points expected;
};

// Two of the cases in numbers. Uneven size: 5 by 3 pixels in cells of 2 need 3 by 2 cells, which
// cover 6 by 4, and clamping brings the corners back to 2.5 and 1.5 from the centre. Coarse cell:
// pixel (3, 0) fills the cell from (2, 0) to (4, 2), which is (0, -2) to (2, 0) from the centre.
TEST(OutlineShapes, TracedAlongCellEdgesRelativeToTheCentre) {
    // In the pinch case the point (-0.5, 0.5) is expected twice. The outline enters the empty
    // middle pixel there, goes round it and leaves by the same corner, so that gap is part of the
    // outer edge and not a hole to be ignored.
    const std::vector<AlphaCase> cases = {
        {"full square", 4, 4, 1, [](int, int) { return true; }, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}},
        {"single pixel",
         3,
         3,
         1,
         [](int x, int y) { return x == 1 && y == 1; },
         {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}},
        // The hole of a ring stays inside: only the outer edge.
        {"ring",
         5,
         5,
         1,
         [](int x, int y) { return !(x == 2 && y == 2); },
         {{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, 2.5f}, {-2.5f, 2.5f}}},
        // Of two regions the larger one is traced.
        {"two blobs",
         6,
         2,
         1,
         [](int x, int) { return x == 0 || x >= 3; },
         {{0, -1}, {3, -1}, {3, 1}, {0, 1}}},
        // Coarse cells reach past an edge that does not divide evenly; the polygon is clamped.
        {"uneven size",
         5,
         3,
         2,
         [](int, int) { return true; },
         {{-2.5f, -1.5f}, {2.5f, -1.5f}, {2.5f, 1.5f}, {-2.5f, 1.5f}}},
        // A cell is opaque when any pixel in it is.
        {"coarse cell",
         4,
         4,
         2,
         [](int x, int y) { return x == 3 && y == 0; },
         {{0, -2}, {2, -2}, {2, 0}, {0, 0}}},
        // A pinch where two corners meet diagonally inside one region keeps both lobes.
        {"pinch",
         3,
         3,
         1,
         [](int x, int y) { return (y == 0) || (x == 2) || (x == 0 && y == 1) || (x == 1 && y == 2); },
         {{-1.5f, -1.5f},
          {1.5f, -1.5f},
          {1.5f, 1.5f},
          {-0.5f, 1.5f},
          {-0.5f, 0.5f},
          {0.5f, 0.5f},
          {0.5f, -0.5f},
          {-0.5f, -0.5f},
          {-0.5f, 0.5f},
          {-1.5f, 0.5f}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(points(traceAlpha(alphaOf(c.w, c.h, c.opaque), c.w, c.h, c.coarseness)), c.expected)
            << c.name;
    }
}

// In the last check 4 by 4 needs 16 bytes and gets 2; the result has to be empty instead of a read
// past the end.
TEST(OutlineShapes, NothingOpaqueOrNoPixelsGivesNothing) {
    EXPECT_TRUE(traceAlpha(alphaOf(4, 4, [](int, int) { return false; }), 4, 4, 2).empty());
    EXPECT_TRUE(traceAlpha({}, 0, 0, 2).empty());
    EXPECT_TRUE(traceAlpha({255, 255}, 4, 4, 1).empty());  // fewer bytes than pixels
}

TEST(OutlineShapes, CoarsenessBelowOneMeansOnePixel) {
    const auto a = alphaOf(2, 2, [](int x, int y) { return x == 0 && y == 0; });
    EXPECT_EQ(traceAlpha(a, 2, 2, 0), traceAlpha(a, 2, 2, 1));
}

TEST(OutlineShapes, EveryStaircaseStepIsInsideWithEveryGapOutside) {
    // A triangle: pixel (x, y) opaque when x <= y.
    const int n = 16;
    // Cells of one pixel give the diagonal a corner at every step, the longest outline among these
    // tests.
    const auto outline = traceAlpha(alphaOf(n, n, [](int x, int y) { return x <= y; }), n, n, 1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            EXPECT_EQ(inside(outline, x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f), x <= y) << x << "," << y;
}
