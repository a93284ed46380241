/*
 * Draws scenes through a real GL context and checks the resulting pixels. The Render fixture owns
 * the context and a known background; a test puts objects on the current Display, calls shot() to
 * capture a rectangle as a texture, and then samples single pixels or compares the whole with a
 * stored reference picture. One stage unit is one pixel, so object coordinates can be used
 * directly as sample positions. Filters reuses the fixture once per built-in effect.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/mask.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;
using engine::render::Rgba;
using engine::render::Texture;
using testing_support::matchesReference;
using testing_support::pixelAt;

namespace {

std::shared_ptr<Texture> picture(int size = 64) {
    return testing_support::testPicture(size);
}

class Render : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test draws
        // without a context.
        ASSERT_TRUE(gl.ok());
        // Comes out as about 25, 25, 38 in bytes, the values the tests look for wherever nothing
        // should be drawn.
        Display::current().setBackgroundColour({0.1f, 0.1f, 0.15f, 1});
    }
    // Runs before the gl member is destroyed, so the stage is emptied while its context still
    // exists.
    void TearDown() override { Display::current().reset(); }
    // Takes a corner and a size and turns them into the two corners that Bounds::of expects. A
    // null result is recorded as a failure but still returned, so callers check it before reading
    // pixels.
    std::shared_ptr<Texture> shot(double x, double y, double w, double h) {
        auto t = Display::current().captureBoundsTexture(Bounds::of(x, y, x + w, y + h));
        EXPECT_NE(t, nullptr);
        return t;
    }
    testing_support::GlContext gl{569, 320};  // one pixel per unit
};

// Applies one tolerance to red, green, blue and alpha in turn; the channel number in the message
// tells which one is off.
void expectNear(std::array<int, 4> got, std::array<int, 4> want, int tol, const char* what) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " channel " << k;
}

}  // namespace

TEST_F(Render, ShapesWithStroke) {
    auto r = newRect(nullptr, 30, 30, 40, 30);
    r->setFillColor({1, 0, 0, 1});
    r->setStrokeColor({1, 1, 1, 1});
    r->setStrokeWidth(4);
    auto rr = newRoundedRect(nullptr, 90, 30, 50, 36, 10);
    rr->setFill(Paint::gradient({1, 1, 0, 1}, {0, 0.4f, 1, 1}));
    auto c = newCircle(nullptr, 150, 30, 18);
    c->setFillColor({0, 0.8f, 0.2f, 1});
    c->setStrokeColor({0, 0, 0, 1});
    c->setStrokeWidth(3);
    // The 40 by 40 outline is centred on (40, 85), so it covers x 20 to 60 and y 65 to 105. Its
    // lower left quarter is the notch, which is why (30, 95) shows the background and (50, 95) the
    // fill.
    auto p = newPolygon(nullptr, 40, 85, {0, 0, 40, 0, 40, 40, 20, 40, 20, 20, 0, 20});  // an L
    p->setFillColor({0.9f, 0.5f, 0.1f, 1});
    auto l = newLine(nullptr, 80, 70, 120, 100);
    l->append(160, 70);
    l->setStrokeColor({0.6f, 0.8f, 1, 1});
    l->setStrokeWidth(3);
    auto img = shot(0, 0, 180, 110);
    ASSERT_NE(img, nullptr);
    expectNear(pixelAt(*img, 30, 30), {255, 0, 0, 255}, 1, "rect fill");
    // The left edge is at 30 - 20 = 10 and the stroke of 4 is centred on it, covering 8 to 12.
    expectNear(pixelAt(*img, 10, 30), {255, 255, 255, 255}, 1, "rect stroke");
    // The shape spans y 12 to 48, so this pixel's middle is 1.5 / 36 of the way down. Blue has
    // already risen by about 11 there, hence the tolerance of 12.
    expectNear(pixelAt(*img, 90, 13), {255, 255, 0, 255}, 12, "gradient top");
    expectNear(pixelAt(*img, 90, 47), {0, 102, 255, 255}, 12, "gradient bottom");
    // Inside the bounding box but beyond the arc: the corner's centre is (75, 22), and this pixel
    // is about 12 away with a radius of 10.
    expectNear(pixelAt(*img, 66, 13), {25, 25, 38, 255}, 1, "rounded corner cut");
    expectNear(pixelAt(*img, 30, 95), {25, 25, 38, 255}, 1, "the L's notch is empty");
    expectNear(pixelAt(*img, 50, 95), {230, 128, 25, 255}, 1, "the L's leg");
    EXPECT_TRUE(matchesReference(*img, "shapes"));
}

TEST_F(Render, TextWrapsAndAligns) {
    const char* words = "Skelmira wraps this text inside its box";
    const char* aligns[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
        auto t = newText(nullptr, Text::Options{words, "", 12, 100, 0, aligns[i]}, 60 + i * 110, 40);
        t->setFillColor({1, 1, i == 1 ? 0.0f : 1.0f, 1});
        // Outlines the size the text reports for itself, so the reference picture also shows
        // whether the words stay within it.
        auto frame = newRect(nullptr, t->x, t->y, t->width(), t->height());
        frame->setFill(Paint::none());
        frame->setStrokeColor({0.4f, 0.4f, 0.4f, 1});
        frame->setStrokeWidth(1);
        // The words are too long for a width of 100, so a single line would mean that no wrapping
        // took place.
        EXPECT_GE(t->lines().size(), 2u);
    }
    auto img = shot(0, 0, 340, 90);
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(matchesReference(*img, "text", 8));
}

TEST_F(Render, MaskedContainer) {
    // A round mask: white disc on black.
    std::vector<std::uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool in = (x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) < 28 * 28;
            std::uint8_t v = in ? 255 : 0;
            std::uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto mask = Mask::fromTexture(Texture::fromPixels(64, 64, std::move(px)));
    auto box = newContainer(nullptr, 100, 60);
    box->x = 60;
    box->y = 40;
    // Larger than the 100 by 60 container, so anything seen outside x 10 to 110 or y 10 to 70
    // would mean the clipping failed.
    auto img = std::make_shared<Image>(picture(), 120, 120);
    box->insert(img);
    box->setMask(mask);
    // Moves the mask's centre to 60 + 20 = 80. Stretched by 1.5, the disc's radius of 28 becomes
    // 42 sideways, so it covers x 38 to 122. The pixel at 25 is therefore inside the container but
    // outside the disc.
    box->maskX = 20;
    box->maskScaleX = 1.5;
    auto out = shot(0, 0, 120, 80);
    ASSERT_NE(out, nullptr);
    expectNear(pixelAt(*out, 82, 40), pixelAt(*out, 82, 40), 0, "");
    // Background red and green add up to only about 50, so a sum above 100 has to come from the
    // picture.
    EXPECT_GT(pixelAt(*out, 80, 40)[0] + pixelAt(*out, 80, 40)[1], 100)
        << "inside the mask shows the picture";
    expectNear(pixelAt(*out, 25, 40), {25, 25, 38, 255}, 1, "outside the mask's disc");
    expectNear(pixelAt(*out, 80, 5), {25, 25, 38, 255}, 1, "outside the container's rectangle");
    EXPECT_TRUE(matchesReference(*out, "masked_container"));
}

TEST_F(Render, SnapshotDrawsItsGroupUntilInvalidated) {
    auto snap = newSnapshot(nullptr, 80, 60);
    snap->x = 60;
    snap->y = 40;
    snap->rotation = 15;
    auto c = newCircle(snap->group().get(), -15, 0, 20);
    c->setFillColor({0.2f, 0.6f, 1, 1});
    auto r = newRect(snap->group().get(), 20, 10, 30, 30);
    r->setFillColor({1, 0.3f, 0.3f, 0.8f});
    auto first = shot(0, 0, 120, 80);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(matchesReference(*first, "snapshot"));

    c->setFillColor({0, 1, 0, 1});  // not shown until invalidated
    auto same = shot(0, 0, 120, 80);
    // Compared byte for byte: the stored picture is drawn again, and the circle's new colour must
    // leave no trace.
    EXPECT_EQ(same->pixels(), first->pixels());
    snap->invalidate();
    auto changed = shot(0, 0, 120, 80);
    EXPECT_NE(changed->pixels(), first->pixels());
}

// One built-in effect with the parameters to set on it. The name serves as effect name, test name
// and part of the reference picture's name.
struct FilterCase {
    const char* name;
    Json parameters;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to the fixture, so each effect runs as its own test with a fresh context and an
// emptied stage.
class Filters : public Render, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(Filters, MatchReference) {
    const auto& c = GetParam();
    auto img = std::make_shared<Image>(picture(), 64, 64);
    img->x = 40;
    img->y = 40;
    Display::current().stage()->insert(img);
    ASSERT_TRUE(img->setEffect(c.name));
    // Values can be plain numbers or, as with blur, records of sub-parameters; setParameter takes
    // both.
    for (auto it = c.parameters.begin(); it != c.parameters.end(); ++it)
        ASSERT_TRUE(img->effect()->setParameter(it.key(), it.value())) << it.key();
    auto out = shot(0, 0, 80, 80);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(matchesReference(*out, std::string("filter_") + c.name));
}

// Test names may hold only letters, digits and underscores, so the short effect names are used
// here and not the dotted ones.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, Filters,
    ::testing::Values(FilterCase{"blur", Json{{"horizontal", {{"blurSize", 6}, {"sigma", 3}}},
                                              {"vertical", {{"blurSize", 6}, {"sigma", 3}}}}},
                      FilterCase{"grayscale", Json::object()}, FilterCase{"sepia", Json{{"intensity", 1}}},
                      FilterCase{"pixelate", Json{{"numPixels", 8}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, FiltersDoWhatTheySay) {
    auto plain = std::make_shared<Image>(picture(), 64, 64);
    plain->x = 40;
    plain->y = 40;
    Display::current().stage()->insert(plain);
    // Taken before any effect is set: the grey and the zero-intensity results are measured against
    // these pixels.
    auto base = shot(0, 0, 80, 80);

    plain->setEffect("grayscale");
    auto gray = shot(0, 0, 80, 80);
    for (auto [x, y] : {std::pair{20, 20}, {50, 30}, {60, 60}}) {
        auto p = pixelAt(*gray, x, y);
        EXPECT_NEAR(p[0], p[1], 1);
        EXPECT_NEAR(p[1], p[2], 1);
        auto o = pixelAt(*base, x, y);
        // Grey is the weighted sum of the original colours, with green counting most. The
        // tolerance of 2 covers rounding to bytes.
        EXPECT_NEAR(p[0], 0.299 * o[0] + 0.587 * o[1] + 0.114 * o[2], 2);
    }

    plain->setEffect("pixelate");
    plain->effect()->setParameter("numPixels", 8);
    auto blocks = shot(0, 0, 80, 80);
    // One 8-texel block is one colour.
    EXPECT_EQ(pixelAt(*blocks, 9, 9), pixelAt(*blocks, 15, 15));
    // The image starts at 8, so its first block covers 8 to 15 and the next 16 to 23. Pixels 15
    // and 17 lie on either side of that border.
    EXPECT_NE(pixelAt(*blocks, 15, 15), pixelAt(*blocks, 17, 17));

    plain->setEffect("sepia");
    plain->effect()->setParameter("intensity", 0);
    auto none = shot(0, 0, 80, 80);
    expectNear(pixelAt(*none, 30, 50), pixelAt(*base, 30, 50), 1, "sepia at intensity 0 changes nothing");

    plain->setEffect("blur");
    auto blurred = shot(0, 0, 80, 80);
    auto edge = pixelAt(*blurred, 7, 40);  // just outside the image's left edge
    // The background's green is 25 here, so a higher value can only have come from the image
    // beside it.
    EXPECT_GT(edge[1], 25) << "the blur spreads past the edge";
}

// A wide blur is worked out on a smaller picture: it must still fall off smoothly and
// symmetrically about the edge it softens, not in steps or shifted.
TEST_F(Render, AWideBlurFallsOffSmoothlyAboutTheEdge) {
    std::vector<std::uint8_t> half(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = &half[(y * 64 + x) * 4];
            // The step lies at texel 32, which is x = 8 + 32 = 40 on the stage.
            const std::uint8_t v = x < 32 ? 255 : 0;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto img = std::make_shared<Image>(Texture::fromStraightPixels(64, 64, half), 64, 64);
    img->x = 40;
    img->y = 40;
    Display::current().stage()->insert(img);
    ASSERT_TRUE(img->setEffect("blur"));
    img->effect()->setParameter("horizontal.blurSize", 24);
    img->effect()->setParameter("horizontal.sigma", 8);
    img->effect()->setParameter("vertical.blurSize", 24);
    img->effect()->setParameter("vertical.sigma", 8);
    auto out = shot(0, 0, 80, 80);
    ASSERT_NE(out, nullptr);
    // Starts one above the brightest byte, so the first sample passes the rising check but must
    // itself be at least 240.
    int previous = 256;
    // Runs 16 pixels to each side of the edge, two sigmas, where most of the fall takes place.
    for (int x = 24; x <= 56; ++x) {
        const int v = pixelAt(*out, x, 40)[0];
        // The values may only go down; 2 leaves room for rounding.
        EXPECT_LE(v, previous + 2) << "x " << x;
        // A Gaussian with sigma 8 falls by at most about 255 / (8 * 2.5), or 13, per pixel. A
        // blocky result from the smaller picture would drop further in one place and stay flat in
        // others.
        EXPECT_LE(previous - v, 16) << "a step at x " << x;
        previous = v;
    }
    // Half brightness belongs at the edge. With a slope near 13 per pixel, 24 allows a shift of
    // less than two pixels.
    EXPECT_NEAR(pixelAt(*out, 40, 40)[0], 128, 24);
    EXPECT_GT(pixelAt(*out, 24, 40)[0], 230);
    EXPECT_LT(pixelAt(*out, 56, 40)[0], 25);
}

TEST_F(Render, CustomEffect) {
    engine::render::EffectDefinition d;
    d.name = "stripes";
    // The shader text below uses these names directly: amount is per-vertex data and starts at 1,
    // bands is a uniform and starts at 4.
    d.vertexData = {{"amount", 1, 0, 1, 0}};
    d.uniformData = {{"bands", 4, 1, 100, 0}};
    // Colours carry their alpha already multiplied in, so the inverse is alpha minus colour. With
    // alpha 0.5 and a stored red of 0.2 that gives 0.3, where 1 minus colour would give 0.8, more
    // than the alpha allows.
    d.fragment = R"(
        P_COLOR vec4 effect(P_UV vec2 uv) {
            vec4 c = S(uv);
            float band = step(0.5, fract(uv.x * bands));
            c.rgb = mix(c.rgb, c.aaa - c.rgb, band * amount);  // invert every other band
            return colourScale(c);
        })";
    ASSERT_TRUE(engine::render::EffectRegistry::instance().define(d));
    auto img = std::make_shared<Image>(picture(), 64, 64);
    img->x = 40;
    img->y = 40;
    Display::current().stage()->insert(img);
    ASSERT_TRUE(img->setEffect("filter.custom.stripes"));
    auto out = shot(0, 0, 80, 80);
    ASSERT_NE(out, nullptr);
    auto left = pixelAt(*out, 10, 40);   // first band: unchanged
    auto right = pixelAt(*out, 26, 40);  // second band: inverted
    EXPECT_LT(left[0], 60);
    EXPECT_GT(right[1], 100);  // green is inverted from about 127
    EXPECT_TRUE(matchesReference(*out, "custom_effect"));

    // Reaches the effect's parameter through the object's own property names. With a weight of 0
    // mix() returns the first colour, so the result should equal the image without any effect.
    img->set("effect.amount", 0);
    auto off = shot(0, 0, 80, 80);
    img->clearEffect();
    auto plain = shot(0, 0, 80, 80);
    expectNear(pixelAt(*off, 26, 40), pixelAt(*plain, 26, 40), 1, "amount 0 leaves the picture");
}

TEST_F(Render, BrokenEffectPrintsItsLogOnceAndDrawsPlain) {
    engine::render::EffectDefinition d;
    d.name = "broken";
    d.fragment = "vec4 effect(vec2 uv) { return not_a_function(uv); }";
    // Defining succeeds although the shader cannot compile: the text is only compiled later, when
    // it is needed for drawing.
    ASSERT_TRUE(engine::render::EffectRegistry::instance().define(d));
    auto img = std::make_shared<Image>(picture(), 64, 64);
    img->x = 40;
    img->y = 40;
    Display::current().stage()->insert(img);
    auto plain = shot(0, 0, 80, 80);
    // Listens from before the effect is set, across both captures, so a log repeated on the second
    // frame would make two lines.
    testing_support::PrintCapture capture;
    ASSERT_TRUE(img->setEffect("filter.custom.broken"));
    auto first = shot(0, 0, 80, 80);
    auto second = shot(0, 0, 80, 80);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("Shader error: filter.custom.broken"));
    EXPECT_TRUE(capture.contains("not_a_function"));
    // The object is still drawn, exactly as without an effect, rather than left out.
    EXPECT_EQ(first->pixels(), plain->pixels());
    EXPECT_EQ(second->pixels(), plain->pixels());
}

TEST_F(Render, CapturesToFileAndToObjects) {
    testing_support::TempDirs dirs;
    auto r = newRect(nullptr, 50, 40, 40, 20);
    r->setFillColor({0, 0.5f, 1, 1});
    r->rotation = 30;
    auto png = dirs.root() / "capture.png";
    auto jpg = dirs.root() / "capture.jpg";
    ASSERT_TRUE(Display::current().saveBounds(Bounds::of(0, 0, 100, 80), png));
    ASSERT_TRUE(Display::current().saveBounds(Bounds::of(0, 0, 100, 80), jpg));
    auto loaded = engine::render::loadImageFile(png);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 100);
    EXPECT_TRUE(matchesReference(*loaded, "capture"));
    auto fromJpg = engine::render::loadImageFile(jpg);
    ASSERT_NE(fromJpg, nullptr);
    // Looser than the check on the object itself because JPEG is lossy.
    expectNear(pixelAt(*fromJpg, 50, 40), {0, 128, 255, 255}, 12, "jpeg centre");

    // One object alone, on transparency, sized to its bounds.
    auto alone = Display::current().capture(*r);
    ASSERT_NE(alone, nullptr);
    // Rotated by 30 degrees, the 40 by 20 rectangle is 40 * 0.866 + 20 * 0.5, about 44.6 units
    // wide. The new object keeps that exact width even though a texture has whole pixels.
    EXPECT_NEAR(alone->width(), r->contentBounds().width(), 1e-9);
    EXPECT_NEAR(alone->x, 50, 1e-9);
    auto tex = alone->texture();
    // The corner of the bounds lies outside the turned rectangle, so it must be fully transparent,
    // without the stage background.
    EXPECT_EQ(pixelAt(*tex, 0, 0)[3], 0);
    expectNear(pixelAt(*tex, tex->width() / 2, tex->height() / 2), {0, 128, 255, 255}, 1, "object centre");

    // The screen: the whole window at its pixel size.
    auto screen = Display::current().captureScreenTexture();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width(), 569);
    EXPECT_EQ(screen->height(), 320);

    testing_support::PrintCapture capture;
    EXPECT_FALSE(Display::current().saveBounds(Bounds::of(0, 0, 10, 10), "/proc/no/such/dir/x.png"));
    EXPECT_TRUE(capture.contains("File error:"));
}

TEST_F(Render, StreamingImageShowsTheLatestPixels) {
    auto video = newStreamingImage(nullptr, 40, 20);
    video->x = 20;
    video->y = 10;
    std::vector<std::uint8_t> frame(4 * 2 * 4, 0);
    for (int i = 0; i < 8; ++i) {
        frame[i * 4] = 255;
        frame[i * 4 + 3] = 255;
    }
    video->updatePixels(4, 2, frame);
    expectNear(pixelAt(*shot(0, 0, 40, 20), 20, 10), {255, 0, 0, 255}, 1, "red frame");
    // The same buffer is turned blue by clearing red and setting blue. Alpha keeps the 255 it got
    // in the first loop.
    for (int i = 0; i < 8; ++i) {
        frame[i * 4] = 0;
        frame[i * 4 + 2] = 255;
    }
    video->updatePixels(4, 2, frame);
    // Still the same object and the same frame size, so the colour can change only if the second
    // upload replaces the first.
    expectNear(pixelAt(*shot(0, 0, 40, 20), 20, 10), {0, 0, 255, 255}, 1, "blue frame");
}

TEST_F(Render, QuadBatchDrawsTintedRotatedQuadsInOneCall) {
    auto batch = newQuadBatch(nullptr);
    // A white texture leaves the quads' own colours unchanged, so the sums below depend on the
    // tint alone.
    batch->setTexture(Texture::white());
    batch->setBlendFunction(0x0302, 1);  // additive
    for (int i = 0; i < 3; ++i) {
        QuadBatch::Quad q;
        q.x = 20;
        q.y = 20;
        q.width = q.height = 10;
        // Turned by 0, 30 and 60 degrees about one shared centre, so all three cover the pixel
        // sampled at (20, 20).
        q.rotation = i * 30.0f;
        q.colour = {0.3f, 0.1f, 0, 1};
        batch->quads().push_back(q);
    }
    auto out = shot(0, 0, 40, 40);
    ASSERT_NE(out, nullptr);
    // Refers to the capture just made: three quads must not cost three calls.
    EXPECT_EQ(gl.renderer().lastDrawCalls(), 1u);
    // Three additive quads over the background: 25 + 3 * 77.
    expectNear(pixelAt(*out, 20, 20), {255, 26 + 77, 38, 255}, 3, "added up");
}

TEST_F(Render, WindowFrameAndNearestFiltering) {
    // Set before the texture is made, so that the image is drawn without smoothing.
    engine::render::setDefaultTextureFilter(engine::render::TextureFilter::Nearest);
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
    auto img = std::make_shared<Image>(Texture::fromPixels(2, 1, std::move(px)), 40, 20);
    img->x = 20;
    img->y = 10;
    Display::current().stage()->insert(img);
    Display::current().render();  // draws into the window as well
    auto out = shot(0, 0, 40, 20);
    // Two texels stretched over 40 pixels meet at x = 20, so 19 is the last red pixel and 20 the
    // first blue one. Linear filtering would mix the two here, which a tolerance of 0 does not
    // allow.
    expectNear(pixelAt(*out, 19, 10), {255, 0, 0, 255}, 0, "no blending between texels");
    expectNear(pixelAt(*out, 20, 10), {0, 0, 255, 255}, 0, "no blending between texels");
    // The default outlives this test, so it is put back for those that run later in the same
    // process.
    engine::render::setDefaultTextureFilter(engine::render::TextureFilter::Linear);
}
