/*
 * Draws through a real GL context and checks two limits of the renderer: textures larger than the
 * hardware takes, and the size of the vertex buffer over time. Each test creates its own context,
 * places objects on the current Display and renders or captures several frames. The Display is
 * reset at the end of the test, while that context still exists.
 */
#include "engine/render/gl_renderer.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/factory.h"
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
            // Four bytes per pixel, row by row. The cast makes the index arithmetic unsigned and
            // wide enough for big textures, and green stays at the zero the vector starts with.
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
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"wide", limit + limit / 2, 2}, {"tall", 64, limit + 1}};
    // With a limit of 4096 the cases would be 6144 by 2 and 64 by 4097, so each goes over the
    // limit in one direction only.
    for (const auto& c : cases) {
        Display::current().reset();
        Display::current().configure(569, 320);
        auto img = std::make_shared<Image>(twoColours(c.width, c.height), 100, 100);
        img->x = 50;
        img->y = 50;
        Display::current().stage()->insert(img);
        testing_support::PrintCapture capture;
        // Three frames but one line in all: the notice must not come back on later draws of the
        // same texture.
        for (int frame = 0; frame < 3; ++frame) {
            auto shot = Display::current().captureBoundsTexture(Bounds::of(0, 0, 100, 100));
            ASSERT_NE(shot, nullptr) << c.name;
            // The image covers 0 to 100 with its seam at 50, so both samples lie about 30 pixels
            // away, clear of any blending.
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
    // Six vertices for each of the 20000 rectangles in the group; the 100 others only add to that.
    EXPECT_GE(heavyCapacity, 20000u * 6 * sizeof(engine::render::Vertex));
    heavy->removeSelf();
    // Two windows of light frames, so that one whole window without the heavy frame has gone by
    // wherever that frame fell.
    for (int i = 0; i < 2 * engine::render::VertexBufferSizer::kWindow; ++i) Display::current().render();
    std::size_t light = gl.renderer().vertexBufferCapacity();
    EXPECT_LE(light, engine::render::VertexBufferSizer::kMinimum * 2) << "was " << heavyCapacity;
    // Taken only after the buffer has settled, so the shrinking itself is not counted against the
    // steady frames.
    std::size_t resizes = gl.renderer().vertexBufferResizes();
    for (int i = 0; i < 100; ++i) Display::current().render();
    EXPECT_EQ(gl.renderer().vertexBufferResizes(), resizes) << "steady frames keep the size";
    Display::current().reset();
}
