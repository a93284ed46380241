/*
 * Lays out text in several sizes, boxes and fonts, then checks the lines, the measured size, the
 * texture's pixels and what gets printed. Changing the text or a property lays the object out
 * again, so its size is current once the setter returns. An empty font name means the default
 * font, which also replaces a font that cannot be loaded.
 */
#include "engine/display/text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/fonts.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;

TEST(Text, WrapsAtWordsInsideTheWidth) {
    Display::current().configure(569, 320);
    Text t("the quick brown fox jumps over the lazy dog", "", 10, 60);
    ASSERT_GT(t.lines().size(), 2u);
    for (const auto& l : t.lines()) {
        EXPECT_NE(l.front(), ' ');
        EXPECT_EQ(l.find("  "), std::string::npos);
    }
    // Joining the lines with single spaces must give back the whole text: the space at a break is
    // dropped, and no word is lost or split.
    std::string joined;
    for (const auto& l : t.lines()) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, "the quick brown fox jumps over the lazy dog");
    // The width is that of the box, not of the longest line.
    EXPECT_DOUBLE_EQ(t.width(), 60);
}

TEST(Text, SizeFollowsLinesWithoutABox) {
    Display::current().configure(569, 320);
    Text one("Hello", "", 12);
    Text two("Hello\nHello", "", 12);
    EXPECT_EQ(two.lines().size(), 2u);
    EXPECT_NEAR(two.height(), 2 * one.height(), 1.0);
    EXPECT_NEAR(two.width(), one.width(), 1e-9);
    Text bigger("Hello", "", 24);
    EXPECT_GT(bigger.width(), one.width() * 1.7);
    Text boxed("Hello", "", 12, 100, 50);
    // A given height wins over the height of the single line inside.
    EXPECT_DOUBLE_EQ(boxed.height(), 50);
}

TEST(Text, ALongWordIsBrokenToFit) {
    Display::current().configure(569, 320);
    // The word has no space to wrap at, so the break must fall between its letters.
    Text t("Supercalifragilisticexpialidocious", "", 12, 40);
    EXPECT_GT(t.lines().size(), 1u);
}

TEST(Text, PropertiesByNameRelayout) {
    Display::current().configure(569, 320);
    Text t("a", "", 12);
    double w = t.width();
    EXPECT_TRUE(t.set("text", "a much longer text"));
    EXPECT_GT(t.width(), w);
    EXPECT_EQ(t.get("text"), "a much longer text");
    EXPECT_TRUE(t.set("size", 20));
    EXPECT_EQ(t.get("size"), 20.0);
    EXPECT_TRUE(t.hasProperty("align"));
    // A value of the wrong type is refused through the return value.
    EXPECT_FALSE(t.set("size", "big"));
}

TEST(Text, MissingFontFallsBackWithOneLine) {
    testing_support::TempDirs dirs;
    testing_support::PrintCapture capture;
    Text t("x", "fonts/NoSuchFont.ttf", 12);
    // The failure is remembered for the font name, so a second text asking for the same missing
    // file prints nothing more.
    Text again("y", "fonts/NoSuchFont.ttf", 12);
    EXPECT_GT(t.width(), 0);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("File error:"));
}

TEST(Text, AliasesNameFontFiles) {
    Fonts::instance().registerAlias("fenwold", Fonts::defaultBoldFont());
    EXPECT_EQ(Fonts::instance().resolve("fenwold"), Fonts::defaultBoldFont());
    EXPECT_EQ(Fonts::instance().resolve(""), Fonts::defaultFont());
}

TEST(Text, UnopenableFontFileFallsBackToTheDefaultWithOneLine) {
    testing_support::TempDirs dirs;
    ASSERT_TRUE(engine::files::writeAtomic(dirs.root() / "broken.ttf", "not a font at all"));
    ASSERT_TRUE(engine::files::makeDirectories(dirs.root() / "folder.ttf"));
    // Both paths exist, one holding bytes that are no font and one being a folder, so a check for
    // existence would catch neither.
    for (const char* name : {"broken.ttf", "folder.ttf"}) {
        Display::current().configure(569, 320);
        std::string font = (dirs.root() / name).string();
        testing_support::PrintCapture capture;
        Text t("Hello there", font, 12);
        Text bigger("Hello there", font, 20);  // another size of the same file
        t.setText("Hello again");
        Text plain("Hello again", "", 12);
        EXPECT_EQ(capture.lines().size(), 1u) << name;
        EXPECT_TRUE(capture.contains("File error:")) << name;
        EXPECT_TRUE(capture.contains(name)) << name;
        EXPECT_DOUBLE_EQ(t.width(), plain.width()) << name << " is laid out in the default font";
        EXPECT_DOUBLE_EQ(t.height(), plain.height()) << name;
        // The fallback keeps the requested size: 20 still comes out wider than 12.
        EXPECT_GT(bigger.width(), t.width()) << name;
    }
}

TEST(Text, EmptyTextIsQuietAndShowsNothing) {
    Display::current().configure(569, 320);
    testing_support::PrintCapture capture;
    Text empty("", "", 12);
    Text boxed("", "", 12, 80, 20);
    Text one("x", "", 12);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_NEAR(empty.height(), one.height(), 1e-9) << "one empty line tall";
    EXPECT_DOUBLE_EQ(boxed.width(), 80);
    for (const Text* t : {&empty, &boxed}) {
        const auto& px = t->fill().texture->pixels();
        // The alpha bytes are zero too, so the texture is there but fully transparent.
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint8_t v) { return v == 0; }));
    }
    empty.setText("x");
    EXPECT_DOUBLE_EQ(empty.width(), one.width());
    empty.setText("");
    EXPECT_TRUE(capture.lines().empty());
}
