/*
 * Builds textures from small image files and checks the drawn size, the size cache and the hotspot
 * that follow from them. A size given in the definition is used directly; otherwise the theatre's
 * cache is asked by image path, and a measure fills it when the path is not there. With an outline
 * the hotspot is traced from the visible pixels and has to match the size on screen, not that of
 * the file.
 */
#include "kivo/stage/props/texture.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/platform/profile.h"
#include "kivo/core/build.h"
#include "tests/kivo/stage/props/props_fixture.h"

namespace {

using props_testing::PropsTest;

Json texture(const Json& visual) {
    Json v = visual;
    v["type"] = "texture";
    return Json{{"id", "tex"}, {"visual", v}};
}

TEST_F(PropsTest, TheTwoTimesVariantIsDrawnAtHalfItsMeasuredSizeAndTheSizeIsCachedUnderItsPath) {
    // On Android the largest variant is "@2x", so a missing image is looked for with that suffix.
    const engine::PlatformProfile saved = engine::platform();
    engine::setPlatform(*engine::profileForName("android"));
    ASSERT_EQ(kivo->build->maxImageSuffix(), 2);
    auto* tex = make<Texture>(texture({{"path", "images/only2x.png"}}));
    // The profile is global, so it is put back before the checks on the texture, whose ASSERTs
    // would leave the test at once.
    engine::setPlatform(saved);
    ASSERT_NE(tex, nullptr);
    const std::string variant = "tests/fixtures/props/unit/images/only2x@2x.png";
    auto image = std::dynamic_pointer_cast<engine::display::Image>(tex->getVisual());
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isStandIn());
    // The file measures 40 by 24, and a "@2x" image is drawn at half of that: 20 by 12.
    EXPECT_DOUBLE_EQ(tex->getVisualDefinition()["width"].get<double>(), 20);
    EXPECT_DOUBLE_EQ(tex->getVisualDefinition()["height"].get<double>(), 12);
    const Json cached = kivo->theatre->getTextureHash(variant);
    ASSERT_TRUE(cached.is_object());
    // The cache holds the file's own size, not the halved one, so a reader of the cache still has
    // to divide by the suffix.
    EXPECT_DOUBLE_EQ(cached["width"].get<double>(), 40);
    EXPECT_DOUBLE_EQ(cached["height"].get<double>(), 24);
}

TEST_F(PropsTest, AGivenSizeLeavesTheCacheAloneAMeasureFillsItAndACachedSizeSparesTheMeasure) {
    const std::string plain = "tests/fixtures/props/unit/images/plain.png";
    auto* sized = make<Texture>(texture({{"path", "images/plain.png"}, {"width", 15}, {"height", 10}}));
    // The hotspot takes the given size too, without a measure.
    EXPECT_DOUBLE_EQ(sized->getVisualDefinition()["hotspot"]["width"].get<double>(), 15);
    EXPECT_TRUE(kivo->theatre->getTextureHash(plain).is_null());

    auto* measured = make<Texture>(texture({{"path", "images/plain.png"}}));
    EXPECT_DOUBLE_EQ(measured->getVisualDefinition()["width"].get<double>(), 30);
    EXPECT_EQ(kivo->theatre->getTextureHash(plain), (Json{{"width", 30.0}, {"height", 20.0}}));

    // A size already in the cache is believed: the image is not measured again.
    const std::string ring = "tests/fixtures/props/unit/images/ring.png";
    // The size is deliberately unlike the image's own, which is 40 wide, so a fresh measure would
    // show in the checks below.
    kivo->theatre->saveOutTextureHash(ring, {{"width", 50}, {"height", 10}});
    auto* cached = make<Texture>(texture({{"path", "images/ring.png"}}));
    EXPECT_DOUBLE_EQ(cached->getVisualDefinition()["width"].get<double>(), 50);
    EXPECT_DOUBLE_EQ(cached->getVisualDefinition()["hotspot"]["height"].get<double>(), 10);
}

TEST_F(PropsTest, AnOutlinedTextureGetsThePolygonHotspotOfItsVisiblePixels) {
    // An empty record is enough to ask for the outline.
    auto* ring = make<Texture>(texture({{"path", "images/ring.png"}, {"outline", Json::object()}}));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getHotspotFormName(), "polygon");
    // The disc fills the middle; its transparent corners take no hit.
    EXPECT_TRUE(ring->positionInBounds(Prop::Point{ring->getX(), ring->getY()}));
    // 18 units each way is still inside the half width of 20, but about 25 from the centre, well
    // beyond the disc's radius of about 12.
    EXPECT_FALSE(ring->positionInBounds(Prop::Point{ring->getX() - 18, ring->getY() - 18}));
    EXPECT_NEAR(ring->getHotspotBounds().width(), 24, 2.5);
}

class OutlinedTextureAtEveryScale : public PropsTest,
                                    public ::testing::WithParamInterface<props_testing::Window> {};

TEST_P(OutlinedTextureAtEveryScale, TheOutlineHotspotIsAsLargeAsTheTextureIsDrawn) {
    props_testing::WindowSize window(GetParam().width, GetParam().height);
    auto* ring = make<Texture>(texture({{"path", "images/ring.png"}, {"outline", Json::object()}}));
    ASSERT_EQ(ring->getHotspotFormName(), "polygon");
    EXPECT_DOUBLE_EQ(ring->getVisualDefinition()["width"].get<double>(), 40);
    EXPECT_NEAR(ring->getHotspotBounds().width(), 24, 2.5);
    // 10 units lies just inside the radius of about 12; an outline traced at half the size would
    // reach only 6 and miss the point.
    EXPECT_TRUE(ring->positionInBounds(Prop::Point{ring->getX() + 10, ring->getY()}));
}

INSTANTIATE_TEST_SUITE_P(Windows, OutlinedTextureAtEveryScale, ::testing::ValuesIn(props_testing::kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, AnOutlinedTextureDrawnFromItsMissingImagesVariantTracesTheVariantAtTheDrawnSize) {
    // On Android a missing image is drawn from its "@2x" file at half that file's size.
    const engine::PlatformProfile saved = engine::platform();
    engine::setPlatform(*engine::profileForName("android"));
    auto* tex = make<Texture>(texture({{"path", "images/only2x.png"}, {"outline", Json::object()}}));
    engine::setPlatform(saved);
    ASSERT_EQ(tex->getHotspotFormName(), "polygon");
    // Traced at the file's own size the outline could be up to 40 by 24; the 1.5 allows for the
    // coarseness of tracing.
    EXPECT_LE(tex->getHotspotBounds().width(), 20 + 1.5);
    EXPECT_LE(tex->getHotspotBounds().height(), 12 + 1.5);
}

}  // namespace
