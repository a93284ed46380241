#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using engine::render::resampled;
using engine::render::Texture;

// A width by height picture whose left half is opaque white and right half transparent.
std::shared_ptr<Texture> halves(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            for (int c = 0; c < 4; ++c) px[(static_cast<std::size_t>(y) * width + x) * 4 + c] = 255;
    return Texture::fromPixels(width, height, std::move(px));
}

std::uint8_t alphaAt(const Texture& t, int x, int y) {
    // Rows follow one another with four bytes a pixel and alpha last: in an 8 wide picture, (3, 1)
    // is byte (8 + 3) * 4 + 3 = 47.
    return t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4 + 3];
}

TEST(TextureResampling, TakesTheAskedSizeAndAveragesWhatEachPixelCovers) {
    const auto source = halves(8, 4);
    const auto half = resampled(*source, 4, 2);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width(), 4);
    EXPECT_EQ(half->height(), 2);
    EXPECT_EQ(alphaAt(*half, 0, 0), 255);
    EXPECT_EQ(alphaAt(*half, 3, 1), 0);
    // Three columns over eight: the middle one straddles the edge, half of it on white.
    const auto odd = resampled(*source, 3, 1);
    ASSERT_TRUE(odd);
    EXPECT_EQ(alphaAt(*odd, 0, 0), 255);
    // Each result column covers 8 / 3 source columns, the middle one 2.67 to 5.33 with the edge at
    // 4. The tolerance admits both 127 and 128.
    EXPECT_NEAR(alphaAt(*odd, 1, 0), 127.5, 1);
    EXPECT_EQ(alphaAt(*odd, 2, 0), 0);
    const auto doubled = resampled(*source, 16, 8);
    ASSERT_TRUE(doubled);
    // The edge moves from column 4 to column 8 and must stay sharp.
    EXPECT_EQ(alphaAt(*doubled, 7, 7), 255);
    EXPECT_EQ(alphaAt(*doubled, 8, 0), 0);
}

TEST(TextureResampling, NothingToResampleGivesNothing) {
    const auto source = halves(8, 4);
    EXPECT_FALSE(resampled(*source, 0, 4));
    // A texture made by target() gives an empty result although the asked size is valid.
    EXPECT_FALSE(resampled(*Texture::target(8, 4), 4, 2));
}

}  // namespace

namespace {

// Pixels with a gradient of alpha, premultiplied as textures hold them.
std::vector<std::uint8_t> fading(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        const auto a = static_cast<std::uint8_t>(i * 255 / (width * height - 1));
        px[i * 4] = px[i * 4 + 1] = a / 2;
        px[i * 4 + 2] = 0;
        px[i * 4 + 3] = a;
    }
    return px;
}

}  // namespace

// A packaged picture lets its pixels go once uploaded, answers hit tests from its alpha, and
// gives the very same pixels back from its source when they are wanted again.
TEST(TextureRelease, KeepsTheAlphaAndReadsThePixelsAgainFromItsSource) {
    auto t = Texture::fromPixels(8, 4, fading(8, 4));
    int reads = 0;
    t->setSource([&reads] {
        ++reads;
        return fading(8, 4);
    });
    const auto before = t->pixels();
    t->releasePixels();
    EXPECT_TRUE(t->pixelsReleased());
    // Hit tests read the strongest alpha of each two by two block.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            int most = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    most = std::max<int>(most, before[((y / 2 * 2 + dy) * 8 + x / 2 * 2 + dx) * 4 + 3]);
            EXPECT_EQ(t->alphaAt(x, y), most) << x << "," << y;
        }
    EXPECT_EQ(t->alphaAt(8, 0), 0) << "outside";
    EXPECT_EQ(reads, 0) << "a hit test reads no file";
    EXPECT_EQ(t->pixels(), before);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(t->pixelsReleased());
}

// What a release keeps and gives back, for each kind of picture.
TEST(TextureRelease, EachKindOfPictureComesBackWhole) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> pixels;
        bool whiteOnAlpha;
        bool sourceFails;
        std::vector<std::uint8_t> back;
    };
    const std::vector<std::uint8_t> opaque{10, 20, 30, 255, 40, 50, 60, 255};
    const std::vector<std::uint8_t> text{0, 0, 0, 0, 128, 128, 128, 128};
    Case cases[] = {
        {"opaque, from its file", opaque, false, false, opaque},
        {"text, from its alpha alone", text, true, false, text},
        {"a file gone since: its shape, with no colour",
         {9, 9, 9, 0, 9, 9, 9, 255},
         false,
         true,
         {0, 0, 0, 255, 0, 0, 0, 255}},
    };
    for (auto& c : cases) {
        std::shared_ptr<Texture> t;
        if (c.whiteOnAlpha) {
            t = Texture::fromWhiteAlpha(2, 1, {c.pixels[3], c.pixels[7]});
        } else {
            t = Texture::fromPixels(2, 1, c.pixels);
            t->setSource([&c] { return c.sourceFails ? std::vector<std::uint8_t>{} : c.pixels; });
            t->releasePixels();
        }
        ASSERT_TRUE(t->pixelsReleased()) << c.name;
        EXPECT_EQ(t->alphaAt(1, 0), c.back[7]) << c.name;
        EXPECT_EQ(t->pixels(), c.back) << c.name;
    }
}

// Pixels of its own (a video frame, a capture) never go: nothing could give them back.
TEST(TextureRelease, PixelsWithNoSourceStay) {
    auto t = Texture::fromPixels(2, 2, fading(2, 2));
    t->releasePixels();
    EXPECT_FALSE(t->pixelsReleased());
    auto file = Texture::fromPixels(2, 2, fading(2, 2));
    file->setSource([] { return fading(2, 2); });
    file->setPixels(2, 2, fading(2, 2));
    file->releasePixels();
    EXPECT_FALSE(file->pixelsReleased()) << "new pixels are its own, not the file's";
    EXPECT_FALSE(Texture::target(4, 4)->hasSource());
}
