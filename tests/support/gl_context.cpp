/*
 * Gives rendering tests a GL window to draw with and the means to judge the pixels that come out.
 * GlContext lends its renderer to the shared Display for as long as it lives. matchesReference()
 * compares an image with a stored picture through pixelAt(), which undoes the alpha
 * premultiplication, while region() cuts out a part beforehand and testPicture() supplies an input
 * with known colours.
 */
#include "tests/support/gl_context.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/display/display.h"
#include "engine/render/image_io.h"

namespace testing_support {

// The display is laid out even when no window could be opened, but it gets a renderer only with
// one. Check ok() before calling renderer(), which dereferences the window.
GlContext::GlContext(int width, int height) {
    _window = engine::app::GlWindow::open("test", width, height, true);
    engine::display::Display::current().configure(width, height);
    if (_window) engine::display::Display::current().setRenderer(&_window->renderer());
}

GlContext::~GlContext() {
    // The body runs before the window member is destroyed, so the display lets go of the renderer
    // while it still exists.
    engine::display::Display::current().setRenderer(nullptr);
}

namespace {
std::filesystem::path binaryDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}
}  // namespace

// The rectangle must lie wholly inside the image, as nothing is clipped here. Bytes are copied
// unchanged, so premultiplied colours stay premultiplied.
std::shared_ptr<engine::render::Texture> region(const engine::render::Texture& image, int x, int y, int width,
                                                int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const auto& px = image.pixels();
    for (int row = 0; row < height; ++row) {
        // Byte offset of the row's first pixel: in an image 1280 wide, x = 10 and y = 2 give (2 *
        // 1280 + 10) * 4 = 10280. The cast makes the arithmetic run in size_t rather than int.
        const std::size_t from = (static_cast<std::size_t>(y + row) * image.width() + x) * 4;
        std::copy_n(px.begin() + from, static_cast<std::size_t>(width) * 4,
                    out.begin() + static_cast<std::size_t>(row) * width * 4);
    }
    return engine::render::Texture::fromPixels(width, height, std::move(out));
}

std::array<int, 4> pixelAt(const engine::render::Texture& image, int x, int y) {
    const auto& px = image.pixels();
    std::size_t i = (static_cast<std::size_t>(y) * image.width() + x) * 4;
    int a = px[i + 3];
    // Divides the alpha back out, rounding to nearest: 64 under alpha 128 gives (16320 + 64) / 128
    // = 128. Zero alpha holds no colour and gives 0, and the cap covers a channel larger than its
    // alpha.
    auto un = [a](int c) { return a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a); };
    return {un(px[i]), un(px[i + 1]), un(px[i + 2]), a};
}

::testing::AssertionResult matchesReference(const engine::render::Texture& image, std::string_view name,
                                            int tolerance) {
    std::filesystem::path ref =
        std::filesystem::path(SKELMIRA_FIXTURES) / "render" / (std::string(name) + ".png");
    const char* update = std::getenv("SKELMIRA_UPDATE_REFERENCES");
    // Only the exact value "1" switches to writing; the image is then stored without any
    // comparison.
    if (update && std::string(update) == "1") {
        if (!engine::render::saveImageFile(image, ref))
            return ::testing::AssertionFailure() << "cannot write " << ref;
        return ::testing::AssertionSuccess() << "reference written";
    }
    auto expected = engine::render::loadImageFile(ref);
    // Called only where a comparison has failed, so a passing test writes no file. It answers the
    // path for the message.
    auto writeActual = [&] {
        auto out = binaryDir() / "render-actual" / (std::string(name) + ".png");
        engine::render::saveImageFile(image, out);
        return out;
    };
    if (!expected) {
        return ::testing::AssertionFailure()
               << "no reference " << ref << "; actual written to " << writeActual()
               << " (SKELMIRA_UPDATE_REFERENCES=1 makes references)";
    }
    // The loops below use the same coordinates in both images, so the sizes must agree first.
    if (expected->width() != image.width() || expected->height() != image.height()) {
        return ::testing::AssertionFailure()
               << "size " << image.width() << "x" << image.height() << " but reference is "
               << expected->width() << "x" << expected->height() << "; actual at " << writeActual();
    }
    // Compare straight colours, as the files hold them.
    int worst = 0, bad = 0, wx = 0, wy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            auto a = pixelAt(image, x, y), b = pixelAt(*expected, x, y);
            int d = 0;
            for (int k = 0; k < 4; ++k) {
                // Colour under (nearly) zero alpha does not matter.
                if (k < 3 && a[3] < 8 && b[3] < 8) continue;
                // Keeps the largest difference among the channels. Alpha is compared even where
                // the colours are skipped: alpha 0 against 5 gives 5, which exceeds the default
                // tolerance of 3.
                d = std::max(d, std::abs(a[k] - b[k]));
            }
            if (d > tolerance) ++bad;
            // Strictly greater, so among equal differences the first in row order is the one
            // reported.
            if (d > worst) {
                worst = d;
                wx = x;
                wy = y;
            }
        }
    // One pixel beyond the tolerance is enough to fail, however small its share of the image.
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels differ from " << ref << " (worst " << worst << " at " << wx << "," << wy
           << "); actual written to " << writeActual();
}

// The size must be at least 2, because the ramps divide by size - 1. With 64, x = 63 gives exactly
// 255.
std::shared_ptr<engine::render::Texture> testPicture(int size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / (size - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (size - 1));
            // Squares alternate by the sum of their column and row: x = 8, y = 0 gives 1 and full
            // blue, x = 8, y = 8 gives 2 and none.
            p[2] = ((x / 8 + y / 8) % 2) ? 255 : 0;
            p[3] = 255;
        }
    return engine::render::Texture::fromPixels(size, size, std::move(px));
}

}  // namespace testing_support
