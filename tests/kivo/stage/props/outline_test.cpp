/*
 * Checks the outline traced from an image's visible pixels, at several window sizes, and the
 * markers that debug mode puts on a hotspot's corners. Outlines are made from a display object and
 * an image path, then asked for their width, coordinates and point tests, which must follow the
 * size the object is drawn at. Markers take a vertex and a hotspot and label the vertex relative
 * to the hotspot's top left corner.
 */
#include "kivo/stage/outline.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "kivo/stage/widget.h"
#include "tests/kivo/stage/props/props_fixture.h"

namespace {

using props_testing::PropsTest;
namespace d = engine::display;

const char* kRing = "tests/fixtures/props/unit/images/ring.png";

TEST_F(PropsTest, AnOutlineTakesTheVisiblePixelsSoATransparentCornerIsOutside) {
    auto visual = d::newRect(nullptr, 100, 100, 40, 40);
    Outline outline(visual, kRing);
    ASSERT_TRUE(outline.created());
    EXPECT_TRUE(outline.pointInBounds(100, 100));
    // The disc has a radius of 12. This point is inside the 40 by 40 rectangle but about 25 from
    // its centre, so testing the rectangle alone would wrongly accept it.
    EXPECT_FALSE(outline.pointInBounds(100 - 18, 100 - 18));
    EXPECT_NEAR(*outline.getWidth(), 24, 2.5);
    ASSERT_TRUE(outline.debugPolygon());
    EXPECT_FALSE(outline.debugPolygon()->isVisible);
    outline.update(1);
    EXPECT_FALSE(outline.debugPolygon()->isVisible);  // debug mode is off
    outline.destroy();
    visual->removeSelf();
}

TEST_F(PropsTest, AnOutlineOffsetMovesEveryXCoordinateAndNothingIsTracedWithoutAPath) {
    auto visual = d::newRect(nullptr, 0, 0, 40, 40);
    Outline plain(visual, kRing);
    Outline moved(visual, kRing, {{"x", 10}});
    // Must stop the test on a mismatch, as the loop indexes both lists by the size of one.
    // Coordinates lie flat as x, y, x, y, so even indices are the x values that move by 10.
    ASSERT_EQ(plain.coordinates().size(), moved.coordinates().size());
    for (std::size_t i = 0; i < plain.coordinates().size(); ++i)
        EXPECT_DOUBLE_EQ(moved.coordinates()[i], plain.coordinates()[i] + (i % 2 == 0 ? 10 : 0));
    Outline none(visual, "");
    EXPECT_FALSE(none.created());
    EXPECT_FALSE(none.getSize());
    visual->removeSelf();
}

class OutlineAtEveryScale : public PropsTest, public ::testing::WithParamInterface<props_testing::Window> {};

// The ring's disc is 24 of its 40 pixels; no "@2x" file exists, so every scale draws the plain one.
TEST_P(OutlineAtEveryScale, AnOutlineIsAsLargeAsItsImageIsDrawn) {
    // Set before the shapes and outlines are made, so that they are built at this scale.
    props_testing::WindowSize window(GetParam().width, GetParam().height);
    auto shape = d::newRect(nullptr, 100, 100, 40, 40);
    Outline onShape(shape, kRing);
    ASSERT_TRUE(onShape.created());
    EXPECT_NEAR(*onShape.getWidth(), 24, 2.5);
    // An image drawn twice its file's size has an outline twice as large.
    auto image = d::Image::fromFile(kRing, 80, 80);
    Outline onImage(image, kRing);
    ASSERT_TRUE(onImage.created());
    EXPECT_NEAR(*onImage.getWidth(), 48, 5);
    shape->removeSelf();
}

INSTANTIATE_TEST_SUITE_P(Windows, OutlineAtEveryScale, ::testing::ValuesIn(props_testing::kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, AVertexMarkerAtTheHotspotsTopLeftCornerReadsZeroZero) {
    auto parent = d::newGroup(nullptr);
    auto hotspot = d::newRect(nullptr, 50, 40, 20, 10);
    Widget marker(*parent, 40, 35, 3, *hotspot);
    EXPECT_EQ(marker.getVerticeIndex(), 3);
    EXPECT_DOUBLE_EQ(marker.getX(), 40);
    ASSERT_TRUE(marker.getLabel());
    EXPECT_EQ(marker.getLabel()->text(), "[ X:0.0 Y:0.0 ]");
    Widget other(*parent, 60, 45, 4, *hotspot);
    // The hotspot is centred on 50, 40 and measures 20 by 10, so its top left corner is 40, 35.
    // The vertex 60, 45 is then 20 and 10 away from it.
    EXPECT_EQ(other.getLabel()->text(), "[ X:20.0 Y:10.0 ]");
    marker.destroy();
    EXPECT_EQ(parent->numChildren(), 1u);
    other.destroy();
    hotspot->removeSelf();
    parent->removeSelf();
}

TEST_F(PropsTest, InDebugModeAPolygonHotspotGetsOneMarkerPerVertex) {
    kivo->enableDebug();
    auto* tri = make(Json{{"id", "tri"},
                          {"visual", {{"type", "shape"}, {"vertices", Json::array({0, 0, 40, 0, 0, 40})}}}});
    tri->update(1);
    kivo->disableDebug();
    // One group of markers in the stage's layer, three markers in it.
    std::size_t markers = 0;
    // The prop's own visual may be a group too and is left out, so its children are not counted as
    // markers. Six numbers in vertices make three corners.
    for (const auto& child : stage->getVisual()->children())
        if (auto g = std::dynamic_pointer_cast<d::Group>(child); g && g != tri->getVisual())
            markers += g->numChildren();
    EXPECT_EQ(markers, 3u);
    tri->update(1);
}

}  // namespace
