/*
 * Checks how a window size becomes a content area and an image suffix, how image files load, and
 * how parts of the stage are captured into textures. Most tests go through Display::current():
 * configure fixes the scale, the factories fill the stage, and captures draw that stage at that
 * scale, so those steps come in this order. Captures need a live GL context, declared first in the
 * tests that use one. Failures are reported as printed lines, which a PrintCapture collects for
 * counting.
 */
#include "engine/display/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "engine/display/factory.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/render/texture_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;

TEST(ContentArea, FollowsTheWindowAspect) {
    struct Case {
        int w, h;
        int cw, ch;
    } cases[] = {
        {1280, 720, 569, 320},                         // 16:9
        {1138, 640, 569, 320}, {1024, 768, 480, 360},  // 4:3
        {960, 640, 480, 320},                          // exactly 3:2
        {1000, 500, 640, 320},                         // 2:1
        {500, 500, 480, 480},  {720, 1280, 320, 569},  // portrait window keeps the short side short
    };
    // The content is at least 480 by 320 and grows along one axis to match the window. For
    // 1280x720 the height stays 320 and the width is 320 * 16 / 9 = 568.9, rounded to 569; for
    // 1024x768 the width stays 480 and the height grows to 360.
    for (const auto& c : cases) {
        ContentArea a = ContentArea::forWindow(c.w, c.h);
        EXPECT_EQ(a.contentWidth, c.cw) << c.w << "x" << c.h;
        EXPECT_EQ(a.contentHeight, c.ch) << c.w << "x" << c.h;
    }
}

TEST(ContentArea, LetterboxesAndCentres) {
    // 16:10 gives 512 by 320 content; a 1600x1000 window is exactly 3.125 pixels per unit.
    ContentArea exact = ContentArea::forWindow(1600, 1000);
    EXPECT_EQ(exact.contentWidth, 512);
    // 1600 / 512 is exactly 3.125, and 320 units at that scale fill the 1000 pixels, so no bars
    // are left.
    EXPECT_DOUBLE_EQ(exact.scaleX, 3.125);
    EXPECT_DOUBLE_EQ(exact.offsetX, 0);
    // 16:9 rounds the content up to 569 units, so the window is slightly taller than the content.
    ContentArea a = ContentArea::forWindow(1280, 720);
    EXPECT_DOUBLE_EQ(a.scaleX, a.scaleY);
    EXPECT_NEAR(a.scaleX, 1280.0 / 569, 1e-12);
    EXPECT_DOUBLE_EQ(a.offsetX, 0);
    // At 1280 / 569 pixels per unit, 320 units cover about 719.86 of the 720 pixels; the small
    // rest is split between top and bottom.
    EXPECT_GT(a.offsetY, 0);
    // The screen's top edge in content units is negative when there is a bar above the content:
    // here -0.03125.
    EXPECT_NEAR(a.screenOriginY, -a.offsetY / a.scaleY, 1e-12);
    EXPECT_NEAR(a.actualContentHeight, 720 / a.scaleY, 1e-12);
    // The full screen height is 320.0625 units, and twice the origin takes off the 0.0625 of both
    // bars.
    EXPECT_NEAR(a.screenOriginY * 2 + a.actualContentHeight, 320, 1e-9);  // centred
}

TEST(ContentArea, StretchesEachAxisOnItsOwn) {
    // The third argument gives each axis its own scale, so the rounding of the width no longer
    // leaves a bar: y uses 2.25 while x uses about 2.2496.
    ContentArea a = ContentArea::forWindow(1280, 720, true);
    EXPECT_DOUBLE_EQ(a.scaleX, 1280.0 / 569);
    EXPECT_DOUBLE_EQ(a.scaleY, 720.0 / 320);
    EXPECT_DOUBLE_EQ(a.offsetY, 0);
}

TEST(Display, MacosStretchesTheContent) {
    // The platform decides whether configure stretches, so it has to be set before the area is
    // worked out. A uniform scale would give about 2.2496 here instead of 2.25, and the exact
    // comparison tells them apart.
    engine::setPlatform(*engine::profileForName("macos"));
    Display::current().configure(1280, 720);
    EXPECT_DOUBLE_EQ(Display::current().area().scaleY, 720.0 / 320);
}

TEST(ImageVariants, SuffixFollowsScaleAndPlatform) {
    struct Case {
        const char* platform;
        int w, h;
        const char* suffix;
    } cases[] = {
        {"linux", 569, 320, ""},     {"linux", 853, 480, ""},       {"linux", 960, 540, "@2x"},
        {"linux", 1280, 720, "@2x"}, {"linux", 2276, 1280, "@4x"},  {"android", 2276, 1280, "@4x"},
        {"macos", 1280, 720, "@3x"}, {"switch", 2276, 1280, "@3x"}, {"macos", 569, 320, ""},
    };
    // Both the scale and the platform count. On linux 853x480 gives 853 / 569, about 1.499, and no
    // suffix, while 960x540 gives about 1.69 and "@2x". The 1280x720 window asks for "@2x" on
    // linux but "@3x" on macos.
    for (const auto& c : cases) {
        engine::setPlatform(*engine::profileForName(c.platform));
        Display::current().configure(c.w, c.h);
        EXPECT_EQ(Display::current().imageSuffix(), c.suffix) << c.platform << " " << c.w << "x" << c.h;
    }
}

TEST(ImageVariants, FittedImageUsesTheVariantWhenItExists) {
    testing_support::TempDirs dirs;
    auto dir = dirs.root();
    // Four bytes a pixel: 2 by 2 needs 16 bytes and 4 by 4 needs 64. The different sizes let the
    // texture width below tell which file was loaded.
    auto red = engine::render::Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    auto big = engine::render::Texture::fromPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    ASSERT_TRUE(engine::render::saveImageFile(*red, dir / "door.png"));
    ASSERT_TRUE(engine::render::saveImageFile(*big, dir / "door@2x.png"));
    ASSERT_TRUE(engine::render::saveImageFile(*red, dir / "key.png"));

    Display::current().configure(1280, 720);  // scale 2.25: "@2x"
    auto door = Image::fromFile(dir / "door.png", 2, 2);
    EXPECT_EQ(door->path().filename(), "door@2x.png");
    EXPECT_EQ(door->texture()->width(), 4);
    EXPECT_DOUBLE_EQ(door->width(), 2);  // still drawn at the asked size
    // No "@2x" file exists for the key, so the lookup falls back to the plain name.
    EXPECT_EQ(Image::fromFile(dir / "key.png", 2, 2)->path().filename(), "key.png");

    Display::current().configure(569, 320);  // scale 1: no variant
    EXPECT_EQ(Image::fromFile(dir / "door.png", 2, 2)->path().filename(), "door.png");
}

TEST(Images, MissingOrBrokenFileGivesOneLineAndAStandInOfTheAskedSize) {
    testing_support::TempDirs dirs;
    // Has to exist before the load, or the error line would be printed uncollected.
    testing_support::PrintCapture capture;
    auto missing = Image::fromFile(dirs.root() / "nothing.png", 30, 20);
    EXPECT_TRUE(missing->isStandIn());
    EXPECT_DOUBLE_EQ(missing->width(), 30);
    EXPECT_DOUBLE_EQ(missing->height(), 20);
    // ASSERT, since the checks that follow are about this one line.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("File error:"));
    EXPECT_TRUE(capture.contains("nothing.png"));

    ASSERT_TRUE(engine::files::writeAtomic(dirs.root() / "broken.png", "not a png at all"));
    // Drops the line from the missing file, so the next check sees only what the broken one
    // prints.
    capture.clear();
    auto broken = Image::fromFile(dirs.root() / "broken.png");
    EXPECT_TRUE(broken->isStandIn());
    EXPECT_GT(broken->width(), 0);
    EXPECT_TRUE(capture.contains("File error:"));

    capture.clear();
    auto escaping = Image::fromFile("../../etc/passwd", 5, 5);
    EXPECT_TRUE(escaping->isStandIn());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(Display, FactoriesInsertIntoTheStageOrTheGivenParent) {
    auto r = newRect(nullptr, 10, 20, 30, 40);
    EXPECT_EQ(r->parent(), Display::current().stage().get());
    EXPECT_DOUBLE_EQ(r->x, 10);
    auto g = newGroup(nullptr);
    auto c = newCircle(g.get(), 1, 2, 3);
    EXPECT_EQ(c->parent(), g.get());
    // Only the rectangle and the group are direct children of the stage; the circle went into the
    // group and isn't counted.
    EXPECT_EQ(Display::current().stage()->numChildren(), 2u);
}

TEST(Captures, EmptyAreasGiveOneLineAndNothing) {
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    testing_support::TempDirs dirs;
    auto& d = Display::current();
    auto empty = newGroup(nullptr);
    struct Case {
        const char* name;
        // The capture calls return different pointer types and the save returns a bool, so each is
        // reduced to one yes or no.
        std::function<bool()> attempt;  // true when something came back
    } cases[] = {
        {"zero-width bounds", [&] { return d.captureBoundsTexture(Bounds::of(10, 10, 10, 50)) != nullptr; }},
        {"bounds under half a pixel", [&] { return d.captureBounds(Bounds::of(0, 0, 0.3, 0.3)) != nullptr; }},
        {"an empty group", [&] { return d.capture(*empty) != nullptr; }},
        {"a zero-size rectangle",
         [&] { return d.captureObjectTexture(*newRect(nullptr, 5, 5, 0, 0)) != nullptr; }},
        {"saving an empty area",
         [&] { return d.saveBounds(Bounds::of(0, 0, 0, 0), dirs.documents() / "e.png"); }},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the line count of one from adding up over the loop.
        testing_support::PrintCapture capture;
        EXPECT_FALSE(c.attempt()) << c.name;
        EXPECT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains("Render error:")) << c.name;
    }
    // The refused save must not leave a file behind, not even an empty one.
    EXPECT_FALSE(engine::files::exists(dirs.documents() / "e.png"));
}

TEST(Captures, OverTheSizeLimitIsTakenSmallerKeepingTheAspect) {
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    auto& d = Display::current();
    d.setBackgroundColour({0, 0, 0, 1});
    // Rectangles are placed by their centre, so this one covers x from 0 to 5000.
    auto left = newRect(nullptr, 2500, 50, 5000, 100);  // the left half of the area
    left->setFillColor({1, 0, 0, 1});
    // The cap is 8192 pixels or the GPU's own limit, whichever is lower, so the expected size
    // depends on the machine.
    int limit = std::min(8192, gl.renderer().maxTextureSize());
    testing_support::PrintCapture capture;
    auto shot = d.captureBoundsTexture(Bounds::of(0, 0, 10000, 100));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), limit);
    // With a limit of 8192 the height is 100 * 8192 / 10000 = 81.92; the tolerance of 1 allows for
    // rounding to whole pixels.
    EXPECT_NEAR(shot->height(), 100.0 * limit / 10000, 1);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("Render error:"));
    // A quarter of the way across is content x 2500, inside the red half; three quarters is 7500,
    // on the black background. This shows that the whole area was shrunk and not cropped.
    EXPECT_EQ(testing_support::pixelAt(*shot, limit / 4, shot->height() / 2)[0], 255);
    EXPECT_EQ(testing_support::pixelAt(*shot, limit * 3 / 4, shot->height() / 2)[0], 0);
    // The picture still covers the asked area in content units.
    capture.clear();
    auto img = d.captureBounds(Bounds::of(0, 0, 10000, 100));
    ASSERT_NE(img, nullptr);
    EXPECT_DOUBLE_EQ(img->width(), 10000);
}

// What a stage transition takes of a layer that reaches far past the screen: the screen's part,
// at the window's pixels, drawing back exactly as the layer showed.
TEST(Captures, OnScreenTakesWhatShowsAtTheWindowsPixels) {
    testing_support::GlContext gl{1138, 640};  // two pixels a content unit
    ASSERT_TRUE(gl.ok());
    auto& d = Display::current();
    d.setBackgroundColour({0, 0, 0, 1});
    const double cx = d.contentCenterX(), cy = d.contentCenterY();
    auto layer = newGroup(nullptr);
    newRect(layer.get(), cx - 100, cy, 200, 100)->setFillColor({1, 0, 0, 1});
    // The two blue squares lie far off the screen on opposite sides and stretch the layer's bounds
    // to 4100 by 1900 units, so a capture of the whole layer would have the wrong size.
    newRect(layer.get(), cx - 2000, cy - 900, 100, 100)->setFillColor({0, 0, 1, 1});
    newRect(layer.get(), cx + 2000, cy + 900, 100, 100)->setFillColor({0, 0, 1, 1});
    auto before = d.captureScreenTexture();
    ASSERT_NE(before, nullptr);

    auto shot = d.captureOnScreen(*layer);
    ASSERT_NE(shot, nullptr);
    // The object is measured in content units, while its texture further down is measured in
    // window pixels, twice as many here.
    EXPECT_NEAR(shot->width(), d.actualContentWidth(), 1e-9);
    EXPECT_NEAR(shot->height(), d.actualContentHeight(), 1e-9);
    EXPECT_NEAR(shot->x, cx, 1e-9);
    EXPECT_NEAR(shot->y, cy, 1e-9);
    ASSERT_NE(shot->fill().texture, nullptr);
    EXPECT_EQ(shot->fill().texture->width(), 1138);
    EXPECT_EQ(shot->fill().texture->height(), 640);

    // With the layer hidden, the picture inserted next is the only source of red in the second
    // screenshot.
    layer->isVisible = false;
    d.stage()->insert(shot);
    auto after = d.captureScreenTexture();
    ASSERT_NE(after, nullptr);
    // The red square covers pixels 169 to 569 across and 220 to 420 down. The first two points lie
    // inside it, the third to its right and the fourth above it.
    for (auto [x, y] : {std::pair{400, 320}, std::pair{200, 320}, std::pair{800, 320}, std::pair{400, 100}})
        EXPECT_EQ(testing_support::pixelAt(*after, x, y), testing_support::pixelAt(*before, x, y))
            << x << "," << y;
    EXPECT_EQ(testing_support::pixelAt(*after, 400, 320), (std::array<int, 4>{255, 0, 0, 255}));

    // Nothing of it on the screen: nothing to take.
    auto away = newRect(nullptr, cx + 3000, cy, 10, 10);
    testing_support::PrintCapture printed;
    // Returns null and prints one line, so a caller has to check the result before inserting it.
    EXPECT_EQ(d.captureOnScreen(*away), nullptr);
    EXPECT_EQ(printed.lines().size(), 1u);
}

// What a stage change calls: images nothing shows any more are freed, shown ones stay.
TEST(DisplayTextures, ReleaseUnusedTexturesFreesWhatNothingShows) {
    testing_support::TempDirs dirs;
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    // Starts from an empty cache, since the release count below must cover only the two images
    // loaded here.
    engine::render::TextureCache::instance().clear();
    auto shownPath = dirs.root() / "shown.png", gonePath = dirs.root() / "gone.png";
    auto px = std::vector<std::uint8_t>(4 * 4 * 4, 255);
    ASSERT_TRUE(engine::render::saveImageFile(*engine::render::Texture::fromPixels(4, 4, px), shownPath));
    ASSERT_TRUE(engine::render::saveImageFile(*engine::render::Texture::fromPixels(4, 4, px), gonePath));
    auto shown = newImage(nullptr, shownPath, 20, 20);
    auto old = newImage(nullptr, gonePath, 40, 20);
    ASSERT_NE(shown->fill().texture, nullptr);
    // A weak pointer watches the texture without keeping it alive, which a shared one would.
    std::weak_ptr<engine::render::Texture> oldTexture = old->fill().texture;
    // Draws both images once, so there are GPU copies to free later.
    Display::current().render();
    // The stage and the local pointer both hold the image; once both let go, the cache is the
    // texture's last owner.
    old->removeSelf();
    old.reset();
    EXPECT_FALSE(oldTexture.expired()) << "the cache still holds it";
    EXPECT_EQ(Display::current().releaseUnusedTextures(), 1u);
    EXPECT_TRUE(oldTexture.expired());
    EXPECT_TRUE(engine::render::TextureCache::instance().contains(shownPath));
    Display::current().render();  // frees the GPU copy
    // The first call already removed the unused entry and the other image is still on the stage,
    // so nothing is left to release.
    EXPECT_EQ(Display::current().releaseUnusedTextures(), 0u);
    // Empties the stage before the cache, leaving neither filled for whatever runs next.
    Display::current().reset();
    engine::render::TextureCache::instance().clear();
}
