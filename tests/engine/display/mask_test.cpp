#include "engine/display/mask.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/render/texture_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;
using engine::render::Texture;

namespace {

// A size-by-size mask, white on the left half or on the right half, black elsewhere.
std::shared_ptr<Texture> halfMask(int size, bool whiteOnLeft) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool white = (x < size / 2) == whiteOnLeft;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = white ? 255 : 0;
            p[3] = 255;
        }
    return Texture::fromPixels(size, size, std::move(px));
}

void writeMask(const engine::files::Path& path, int size, bool whiteOnLeft) {
    ASSERT_TRUE(engine::render::saveImageFile(*halfMask(size, whiteOnLeft), path));
}

}  // namespace

TEST(MaskVariants, PickTheVariantForTheScaleAndKeepTheContentSize) {
    struct Case {
        int windowW, windowH;
        bool have2x, have4x;
        const char* shown;
    } cases[] = {
        {569, 320, true, true, "mask.png"},      // scale 1: the plain file
        {1138, 640, true, true, "mask@2x.png"},  // scale 2
        {1138, 640, false, true, "mask.png"},    // "@2x" asked but missing
        {2276, 1280, true, true, "mask@4x.png"},
        {2276, 1280, true, false, "mask@2x.png"},  // "@4x" missing: "@2x" stands in
    };
    for (const auto& c : cases) {
        testing_support::TempDirs dirs;
        auto dir = dirs.root();
        writeMask(dir / "mask.png", 10, true);
        if (c.have2x) writeMask(dir / "mask@2x.png", 20, true);
        if (c.have4x) writeMask(dir / "mask@4x.png", 40, true);
        engine::render::TextureCache::instance().clear();
        Display::current().configure(c.windowW, c.windowH);
        auto mask = Mask::fromFile(dir / "mask.png");
        ASSERT_NE(mask, nullptr) << c.shown;
        EXPECT_EQ(mask->path().filename(), c.shown) << c.windowW;
        EXPECT_DOUBLE_EQ(mask->width(), 10) << c.shown << " at " << c.windowW;
        EXPECT_DOUBLE_EQ(mask->height(), 10) << c.shown << " at " << c.windowW;
        // The masked area of an object does not grow with the variant.
        auto r = newRect(nullptr, 0, 0, 40, 40);
        r->setMask(mask);
        EXPECT_DOUBLE_EQ(r->offscreenBounds().width(), 10) << c.shown;
    }
}

TEST(MaskVariants, MissingFileGivesOneLineAndNoMask) {
    testing_support::TempDirs dirs;
    testing_support::PrintCapture capture;
    Display::current().configure(1138, 640);
    EXPECT_EQ(Mask::fromFile(dirs.root() / "none.png"), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("File error:"));
}

// The plain mask shows the left half, its "@2x" variant the right half: which half of a red
// square shows tells which file masked it.
TEST(MaskVariants, TheVariantIsWhatMasksTheDrawing) {
    struct Case {
        int windowW, windowH;
        bool rightShows;
    } cases[] = {{569, 320, false}, {1138, 640, true}};
    testing_support::TempDirs dirs;
    writeMask(dirs.root() / "mask.png", 8, true);
    writeMask(dirs.root() / "mask@2x.png", 16, false);
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    for (const auto& c : cases) {
        Display::current().reset();
        Display::current().configure(c.windowW, c.windowH);
        Display::current().setBackgroundColour({0, 0, 0, 1});
        auto square = newRect(nullptr, 20, 20, 16, 16);  // larger than the 8-unit mask
        square->setFillColor({1, 0, 0, 1});
        square->setMask(Mask::fromFile(dirs.root() / "mask.png"));
        auto shot = Display::current().captureBoundsTexture(Bounds::of(12, 12, 28, 28));
        ASSERT_NE(shot, nullptr);
        int s = shot->width() / 16;  // pixels per unit
        ASSERT_EQ(s, c.windowW / 569);
        auto red = [&](int ux, int uy) { return testing_support::pixelAt(*shot, ux * s, uy * s)[0]; };
        EXPECT_EQ(red(6, 8), c.rightShows ? 0 : 255) << "the mask's left half at " << c.windowW;
        EXPECT_EQ(red(10, 8), c.rightShows ? 255 : 0) << "the mask's right half at " << c.windowW;
        // Outside the mask's 8 units nothing shows, whichever file is used.
        EXPECT_EQ(red(2, 8), 0) << c.windowW;
        EXPECT_EQ(red(14, 8), 0) << c.windowW;
    }
    Display::current().reset();
}

// The cached result of an effect is drawn over the area it was made for: moving the mask moves
// that area, so the result is made again rather than shown shifted.
TEST(MaskWithEffect, MovingTheMaskRedrawsACachedEffect) {
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    Display::current().setBackgroundColour({0, 0, 0, 1});
    // Black on the left to white on the right over local x -20..20.
    auto square = newRect(nullptr, 100, 100, 40, 40);
    square->setFill(Paint::gradient({0, 0, 0, 1}, {1, 1, 1, 1}, Paint::Direction::Right));
    ASSERT_TRUE(square->setEffect("filter.grayscale"));
    // 30 units wide, reaching past the square so the drawn area follows the mask.
    square->setMask(Mask::fromTexture(Texture::white(), 30, 30));
    auto greyAt = [](double contentX) {
        auto shot = Display::current().captureScreenTexture();
        EXPECT_NE(shot, nullptr);
        return shot ? testing_support::pixelAt(*shot, static_cast<int>(contentX), 100)[0] : -1;
    };
    struct Case {
        double maskX;
        double localX;  // inside both the square and the mask's white half
    } cases[] = {{25, 15}, {-25, -15}, {25, 15}};
    for (const auto& c : cases) {
        square->maskX = c.maskX;
        Display::current().render();
        int expected = static_cast<int>(std::lround((c.localX + 20) / 40 * 255));
        EXPECT_NEAR(greyAt(100 + c.localX), expected, 12) << "mask at " << c.maskX;
    }
    Display::current().reset();
}
