/*
 * Checks the static conversions from hex text and RGB values, then the registry of named colours
 * and palettes. A palette maps its own keys to registered names, so a lookup through it goes from
 * key to name to channels. The registry lives in one shared object, and init() or destroy() is
 * what clears entries left by earlier tests.
 */
#include "kivo/libs/colour/colour.h"

#include <gtest/gtest.h>

#include "kivo/libs/pockle.h"

namespace {

using pockle::ColourLibrary;
using pockle::ColourList;

// The size is asserted first, so got[i] is not read past its end. A failed ASSERT leaves this
// helper, not the calling test.
void expectChannels(const ColourList& got, const ColourList& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "channel " << i;
}

TEST(ColourHex, ReadsThreePairs) {
    // Two hex digits form a byte that is divided by 255: "80" is 128, so its channel is 128 / 255.
    // Repeated # signs and either letter case are accepted.
    const struct {
        const char* text;
        ColourList want;
    } cases[] = {
        {"ff8000", {1, 128 / 255.0, 0}},
        {"#ff8000", {1, 128 / 255.0, 0}},
        {"##FF8000", {1, 128 / 255.0, 0}},
        {"ff800080", {1, 128 / 255.0, 0}},  // alpha ignored
        {"000000", {0, 0, 0}},
        {"#0a0B0c", {10 / 255.0, 11 / 255.0, 12 / 255.0}},
    };
    for (const auto& c : cases) {
        auto got = ColourLibrary::hexToRGB(c.text);
        ASSERT_TRUE(got) << c.text;
        expectChannels(*got, c.want);
    }
}

TEST(ColourHex, NotAColourGivesNothing) {
    // The three-digit short form "fff" is refused, and "ff 000" has six characters but one is no
    // hex digit.
    for (const char* text : {"", "#", "fff", "#ff80", "gg0000", "ff 000"})
        EXPECT_FALSE(ColourLibrary::hexToRGB(text)) << '"' << text << '"';
    EXPECT_FALSE(ColourLibrary::hexToRGB(Json(12)));
    EXPECT_FALSE(ColourLibrary::hexToRGB(Json()));
    EXPECT_TRUE(ColourLibrary::hexToRGB(Json("ffffff")));
}

TEST(ColourConversions, GreyscaleAndSepia) {
    auto g = ColourLibrary::rgbToGrayscale(1, 0, 0);
    for (double c : g) EXPECT_NEAR(c, 1.0 / 3, 1e-12);
    auto white = ColourLibrary::rgbToSepia(1, 1, 1);
    EXPECT_DOUBLE_EQ(white[0], 1);
    EXPECT_DOUBLE_EQ(white[1], 1);
    // With the usual sepia weights white gives 0.393 + 0.769 + 0.189 = 1.351 in the first channel,
    // so that is capped at 1; the third sums to 0.937 and needs no cap.
    EXPECT_NEAR(white[2], 0.937, 1e-12);
    auto black = ColourLibrary::rgbToSepia(0, 0, 0);
    for (double c : black) EXPECT_EQ(c, 0);
    auto red = ColourLibrary::rgbToSepia(1, 0, 0);
    EXPECT_NEAR(red[0], 0.393, 1e-12);
    EXPECT_NEAR(red[1], 0.349, 1e-12);
    EXPECT_NEAR(red[2], 0.272, 1e-12);
}

TEST(ColourRegistry, GetByNameAndPalette) {
    ColourLibrary& c = Pockle.Colour;
    c.init();
    EXPECT_TRUE(c.registerColour("title", "#ff8000"));
    EXPECT_TRUE(c.registerColour("shade", ColourList{0.1, 0.2, 0.3, 0.5}));
    EXPECT_FALSE(c.registerColour("broken", "zz"));
    EXPECT_FALSE(c.get("broken"));

    auto title = c.get("title");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ((*title)[0], 1);
    // Hex text brings no alpha, so the fourth channel becomes 1, while shade keeps its own 0.5.
    EXPECT_DOUBLE_EQ((*title)[3], 1);
    EXPECT_DOUBLE_EQ((*c.get("shade"))[3], 0.5);
    EXPECT_FALSE(c.get("never"));

    EXPECT_EQ(c.createPalette("menu"), "menu");
    EXPECT_TRUE(c.addToPalette("menu", "heading", "shade"));
    EXPECT_FALSE(c.addToPalette("nope", "heading", "shade"));
    EXPECT_DOUBLE_EQ((*c.get("heading", "menu"))[0], 0.1);
    // A palette lookup does not fall back to the registry: title is registered, but menu has no
    // such key.
    EXPECT_FALSE(c.get("title", "menu"));
    EXPECT_FALSE(c.get("heading", "nope"));
    EXPECT_EQ(c.list("menu").at("heading"), "shade");
    EXPECT_TRUE(c.list("nope").empty());
    // Title and shade; the refused "broken" left no entry.
    EXPECT_EQ(c.list().size(), 2u);
}

TEST(ColourRegistry, AsListGivesTheStoredListItself) {
    ColourLibrary& c = Pockle.Colour;
    c.init();
    c.registerColour("hint", "ffff00");
    ColourList* first = c.getAsList("hint");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 4u);
    EXPECT_EQ((*first)[3], 1);
    (*first)[0] = 0.25;
    EXPECT_EQ(c.getAsList("hint"), first);
    EXPECT_DOUBLE_EQ((*c.get("hint"))[0], 0.25);
    // Re-registering keeps the list handed out valid and shows the new colour.
    c.registerColour("hint", "000000");
    EXPECT_EQ((*first)[0], 0);
    EXPECT_EQ(c.getAsList("never"), nullptr);
}

TEST(ColourRegistry, InitAndDestroyEmptyTheRegistry) {
    ColourLibrary& c = Pockle.Colour;
    c.registerColour("a", "ffffff");
    c.createPalette("p");
    c.addToPalette("p", "k", "a");
    c.init();
    EXPECT_TRUE(c.list().empty());
    EXPECT_FALSE(c.get("k", "p"));
    c.registerColour("a", "ffffff");
    c.destroy();
    EXPECT_FALSE(c.get("a"));
}

}  // namespace
