/*
 * Checks resampling by building a picture with one sharp vertical edge and reading the alpha of
 * chosen result pixels on either side of it.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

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
