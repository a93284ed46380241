/*
 * Draws display objects through a GL context and checks what comes out: captured pixels, printed
 * lines and the renderer's vertex buffer counters. The tests work on the process-wide Display, so
 * they put objects on its stage, render or capture, and reset it at the end so that nothing stays
 * behind for the next test. Textures come from pixels made in memory or from a packaged file
 * through the shared cache, which is cleared around the test that uses it so that the first load
 * really reads the file.
 */
#include "engine/render/gl_renderer.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/files/files.h"
#include "engine/render/texture_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;
using engine::render::Texture;
using testing_support::pixelAt;

// Red on the left half, blue on the right.
static std::shared_ptr<Texture> twoColours(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            bool left = x < width / 2;
            p[0] = left ? 255 : 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    return Texture::fromPixels(width, height, std::move(px));
}

TEST(GlRenderer, TextureOverTheLimitIsDrawnScaledDownWithOneLine) {
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    int limit = gl.renderer().maxTextureSize();
    ASSERT_GE(limit, 1024);
    // Each case goes over the limit on one side only: at a limit of 1024 the pictures are 1536 by
    // 2 and 64 by 1025, so both stay small in memory.
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"wide", limit + limit / 2, 2}, {"tall", 64, limit + 1}};
    for (const auto& c : cases) {
        Display::current().reset();
        Display::current().configure(569, 320);
        // The image is shown at 100 by 100 whatever its texture measures, and fills the captured
        // bounds; x 20 and x 80 lie far from the blended seam at 50.
        auto img = std::make_shared<Image>(twoColours(c.width, c.height), 100, 100);
        img->x = 50;
        img->y = 50;
        Display::current().stage()->insert(img);
        testing_support::PrintCapture capture;
        // Three frames, because a message repeated on every draw would go unnoticed in one.
        for (int frame = 0; frame < 3; ++frame) {
            auto shot = Display::current().captureBoundsTexture(Bounds::of(0, 0, 100, 100));
            ASSERT_NE(shot, nullptr) << c.name;
            auto left = pixelAt(*shot, 20, 50), right = pixelAt(*shot, 80, 50);
            EXPECT_EQ(left[0], 255) << c.name << ": the left half is still red";
            EXPECT_EQ(left[2], 0) << c.name;
            EXPECT_EQ(right[2], 255) << c.name << ": the right half is still blue";
            EXPECT_EQ(right[0], 0) << c.name;
        }
        EXPECT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains("Render error:")) << c.name;
    }
    Display::current().reset();
}

// After one heavy frame the vertex buffer goes back to the size of the work, and ordinary frames
// do not resize it.
TEST(GlRenderer, VertexBufferFollowsTheWorkAfterAHeavyFrame) {
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    using namespace engine::display;
    auto heavy = newGroup(nullptr);
    for (int i = 0; i < 20000; ++i) newRect(heavy.get(), i % 500, i % 300, 2, 2);
    for (int i = 0; i < 100; ++i) newRect(nullptr, i * 5, 100, 4, 4);
    Display::current().render();
    std::size_t heavyCapacity = gl.renderer().vertexBufferCapacity();
    // Two triangles a rectangle make six vertices, 120,000 for the heavy group alone.
    EXPECT_GE(heavyCapacity, 20000u * 6 * sizeof(engine::render::Vertex));
    heavy->removeSelf();
    // The heavy pass may still count in the first window, so a second one follows that holds light
    // passes only.
    for (int i = 0; i < 2 * engine::render::VertexBufferSizer::kWindow; ++i) Display::current().render();
    std::size_t light = gl.renderer().vertexBufferCapacity();
    EXPECT_LE(light, engine::render::VertexBufferSizer::kMinimum * 2) << "was " << heavyCapacity;
    // The count is compared, not the capacity: a shrink followed by a growth could end at the same
    // capacity.
    std::size_t resizes = gl.renderer().vertexBufferResizes();
    for (int i = 0; i < 100; ++i) Display::current().render();
    EXPECT_EQ(gl.renderer().vertexBufferResizes(), resizes) << "steady frames keep the size";
    Display::current().reset();
}

// A packaged picture keeps only its alpha once the renderer holds it, and a renderer that comes
// later (a new window) still draws it, read again from its file.
TEST(GlRenderer, APackagedPictureDrawsFromItsFileAfterItsPixelsWent) {
    const auto file =
        engine::files::directory(engine::files::Base::Resource) / "game/images/frontend/title.png";
    ASSERT_TRUE(engine::files::exists(file));
    engine::render::TextureCache::instance().clear();
    std::array<int, 4> first{};
    // The context ends with each pass but the cache stays filled, so the second window meets a
    // texture whose pixels are already released.
    for (int window = 0; window < 2; ++window) {
        testing_support::GlContext gl{569, 320};
        ASSERT_TRUE(gl.ok());
        Display::current().reset();
        Display::current().configure(569, 320);
        auto img = Image::fromFile(file);
        ASSERT_FALSE(img->isStandIn());
        const auto texture = img->fill().texture;
        img->x = img->width() / 2;
        img->y = img->height() / 2;
        Display::current().stage()->insert(img);
        auto shot = Display::current().captureBoundsTexture(Bounds::of(0, 0, img->width(), img->height()));
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(texture->pixelsReleased()) << "window " << window;
        int lit = 0;
        for (int x = 0; x < shot->width(); ++x) lit += pixelAt(*shot, x, shot->height() / 2)[3] > 0;
        EXPECT_GT(lit, shot->width() / 4) << "window " << window << " draws the picture";
        const auto p = pixelAt(*shot, shot->width() / 2, shot->height() / 2);
        // The first window is compared with itself; the comparison counts in the second.
        if (window == 0) first = p;
        EXPECT_EQ(p, first) << "the same picture in both windows";
        img->removeSelf();
    }
    Display::current().reset();
    engine::render::TextureCache::instance().clear();
}
