/*
 * Pins down the geometry, hit testing, tree ownership and by-name properties of display objects,
 * without a GL context. Bounds and point conversions run through one chain: an object's own
 * anchor, scale, rotation and position, then those of its parents, ending in content coordinates
 * where y points down. The tests set public fields and read results straight back, so a change
 * must show without an update call. Groups share ownership of their children while a child knows
 * its parent by a plain pointer, so inserting and removing must keep both ends in step.
 */
#include "engine/display/display_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/factory.h"

using namespace engine::display;

namespace {
// The tolerance absorbs the rounding that sines and cosines leave after a rotation. EXPECT rather
// than ASSERT lets a failure report all four edges, each with the caller's label.
void expectBounds(const Bounds& b, double x0, double y0, double x1, double y1, const char* what) {
    EXPECT_NEAR(b.xMin, x0, 1e-9) << what;
    EXPECT_NEAR(b.yMin, y0, 1e-9) << what;
    EXPECT_NEAR(b.xMax, x1, 1e-9) << what;
    EXPECT_NEAR(b.yMax, y1, 1e-9) << what;
}
}  // namespace

TEST(Bounds, AnchorsPlaceTheRectangleAroundItsPosition) {
    struct Case {
        double ax, ay;
        double x0, y0, x1, y1;
    } cases[] = {
        {0.5, 0.5, 90, 180, 110, 220},
        {0, 0, 100, 200, 120, 240},
        {1, 1, 80, 160, 100, 200},
        {0, 1, 100, 160, 120, 200},
    };
    // The near edge is position minus anchor times size, and the far edge is one size further.
    // Anchor 1,1 on the 20 by 40 rectangle gives 100 - 20 = 80 and 200 - 40 = 160.
    for (const auto& c : cases) {
        Rect r(20, 40);
        r.x = 100;
        r.y = 200;
        r.anchorX = c.ax;
        r.anchorY = c.ay;
        expectBounds(r.contentBounds(), c.x0, c.y0, c.x1, c.y1, "anchor");
    }
}

TEST(Bounds, RotationIsClockwiseAndScaleMultiplies) {
    Rect r(20, 10);
    r.anchorX = 0;
    r.anchorY = 0;
    r.rotation = 90;  // the rectangle's right edge now points down
    // With y pointing down, a clockwise quarter turn sends (x, y) to (-y, x). The far corner (20,
    // 10) therefore lands on (-10, 20), which gives these edges.
    expectBounds(r.contentBounds(), -10, 0, 0, 20, "rotated");
    Point p = r.localToContent(20, 0);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 20, 1e-9);

    Rect s(20, 10);
    s.xScale = 2;
    s.yScale = -1;  // mirrored
    // The default anchor is the centre, so the half sizes 10 and 5 become 20 and -5. Mirroring
    // swaps top and bottom, and the bounds must still come back with the minimum below the
    // maximum.
    expectBounds(s.contentBounds(), -20, -5, 20, 5, "scaled");
}

TEST(Bounds, NestedGroupsCompose) {
    auto outer = std::make_shared<Group>();
    auto inner = std::make_shared<Group>();
    auto r = std::make_shared<Rect>(10, 10);
    outer->insert(inner);
    inner->insert(r);
    outer->x = 100;
    outer->xScale = outer->yScale = 2;
    inner->x = 10;
    inner->rotation = 180;
    r->x = 5;  // inner-local 5 -> rotated to -5 -> inner at 10 -> 5 -> outer scale 2 -> 10 -> +100
    // The rectangle's centre lands on 110, and its half size of 5 doubles to 10 under the outer
    // scale, hence 100 to 120.
    expectBounds(r->contentBounds(), 100, -10, 120, 10, "nested");
    expectBounds(outer->contentBounds(), 100, -10, 120, 10, "group union");
    // Local bounds leave out the group's own position and scale: the child's centre sits at 5 with
    // a half size of 5, so x runs from 0 to 10.
    expectBounds(outer->localBounds(), 0, -5, 10, 5, "group local");

    auto empty = std::make_shared<Group>();
    empty->x = 7;
    empty->y = 8;
    expectBounds(empty->contentBounds(), 7, 8, 7, 8, "empty group is its position");
}

TEST(Bounds, StrokeWidensBoundsByHalf) {
    Rect r(10, 10);
    r.setStrokeWidth(4);
    // Half of the 4-unit stroke lies outside the outline, so each edge moves from 5 to 7.
    expectBounds(r.contentBounds(), -7, -7, 7, 7, "stroked");
}

TEST(Conversion, ContentAndLocalAreInverse) {
    auto g = std::make_shared<Group>();
    auto r = std::make_shared<Rect>(30, 10);
    g->insert(r);
    g->x = 50;
    g->y = -20;
    g->rotation = 30;
    // Unequal scales above a rotated child produce a skew, so the inverse has to undo the combined
    // transform and can't just negate the summed angles.
    g->xScale = 1.5;
    r->x = 12;
    r->rotation = -75;
    r->yScale = 0.5;
    const Point points[] = {{0, 0}, {3, -4}, {100, 250}, {-7.5, 0.25}};
    for (const auto& p : points) {
        Point c = r->localToContent(p.x, p.y);
        Point back = r->contentToLocal(c.x, c.y);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    Point origin = r->localToContent(0, 0);
    double gx, gy;
    // The child's local origin sits at its position in the group, (12, 0). The group has no
    // parent, so its local transform alone already yields content coordinates.
    g->localTransform().apply(12, 0, gx, gy);
    EXPECT_NEAR(origin.x, gx, 1e-9);
    EXPECT_NEAR(origin.y, gy, 1e-9);
}

TEST(HitTesting, VisibilityAlphaAndTheHitTestableFlag) {
    struct Case {
        bool parentVisible;
        double parentAlpha;
        bool visible;
        double alpha;
        bool hitTestable;
        bool expected;
    } cases[] = {
        {true, 1, true, 1, false, true},   {true, 1, true, 0.01, false, true},
        {true, 1, false, 1, false, false}, {true, 1, false, 1, true, true},
        {true, 1, true, 0, false, false},  {true, 1, true, 0, true, true},
        {false, 1, true, 1, false, false}, {true, 0, true, 1, false, false},
        {false, 1, true, 1, true, false},  // the parent is not marked
    };
    // An object's own hit-testable flag overrides its own hidden state or zero alpha, but not
    // those of its parent. An alpha of 0.01 still receives hits; the cut-off is zero itself.
    for (const auto& c : cases) {
        auto g = std::make_shared<Group>();
        auto r = std::make_shared<Rect>(10, 10);
        g->insert(r);
        g->isVisible = c.parentVisible;
        g->alpha = c.parentAlpha;
        r->isVisible = c.visible;
        r->alpha = c.alpha;
        r->isHitTestable = c.hitTestable;
        EXPECT_EQ(r->receivesHits(), c.expected)
            << c.parentVisible << c.parentAlpha << c.visible << c.alpha << c.hitTestable;
    }
}

TEST(HitTesting, ShapesTestTheirOwnOutline) {
    Circle c(10);
    EXPECT_TRUE(c.containsContentPoint(0, 9.9));
    // The distance to (8, 8) is about 11.3, beyond the radius of 10.
    EXPECT_FALSE(c.containsContentPoint(8, 8));  // inside the box, outside the circle
    RoundedRect rr(20, 20, 5);
    EXPECT_TRUE(rr.containsContentPoint(0, 0));
    // The corner arc is centred on (5, 5); this point is about 6.4 away from it, beyond the corner
    // radius of 5.
    EXPECT_FALSE(rr.containsContentPoint(9.5, 9.5));
    EXPECT_TRUE(rr.containsContentPoint(9.5, 0));
    Polygon l(Polygon::pointsFromFlat({0, 0, 10, 0, 10, 10, 5, 10, 5, 5, 0, 5}));  // an L
    // Points are relative to the centre of the bounding box, (5, 5), so this one is (2.5, 2.5) in
    // the listed coordinates and the next is (2.5, 7.5), in the notch of the L.
    EXPECT_TRUE(l.containsContentPoint(-2.5, -2.5));
    EXPECT_FALSE(l.containsContentPoint(-2.5, 2.5));
    Line line(0, 0, 10, 0);
    line.setStrokeWidth(2);
    // A stroke of 2 reaches 1 unit to either side of the line, so 0.9 hits and 1.5 misses.
    EXPECT_TRUE(line.containsContentPoint(5, 0.9));
    EXPECT_FALSE(line.containsContentPoint(5, 1.5));
}

TEST(Polygon, VerticesAreCentredOnTheirBoundingBox) {
    Polygon p(Polygon::pointsFromFlat({100, 100, 140, 100, 120, 130}));
    p.x = 10;
    p.y = 10;
    // The vertices span 100 to 140 and 100 to 130, with their centre at (120, 115). Subtracting it
    // turns the first vertex into (-20, -15), and the position of 10 then gives edges at -10 and
    // -5.
    expectBounds(p.contentBounds(), -10, -5, 30, 25, "centred");
    EXPECT_NEAR(p.vertices()[0].x, -20, 1e-9);
    EXPECT_NEAR(p.vertices()[0].y, -15, 1e-9);
}

TEST(Line, PositionIsTheFirstPoint) {
    auto l = newLine(nullptr, 10, 10, 30, 10);
    l->append(30, 40);
    EXPECT_DOUBLE_EQ(l->x, 10);
    // The appended point uses the same coordinates as the first two, not offsets from the start:
    // the lower edge is 40 plus half a unit of stroke.
    expectBounds(l->contentBounds(), 9.5, 9.5, 30.5, 40.5, "line");
}

TEST(Tree, InsertReordersAndMovesBetweenParents) {
    auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
    auto r1 = std::make_shared<Rect>(1, 1), r2 = std::make_shared<Rect>(1, 1),
         r3 = std::make_shared<Rect>(1, 1);
    a->insert(r1);
    a->insert(r2);
    a->insert(r3);
    // Index 0 is the back. The order goes from r1, r2, r3 to r2, r3, r1, then to r3, r2, r1 after
    // toBack.
    r1->toFront();
    EXPECT_EQ(a->indexOf(r1.get()), 2);
    r3->toBack();
    EXPECT_EQ(a->indexOf(r3.get()), 0);
    // Inserting a child the group already holds moves it instead of adding it twice: the order
    // becomes r3, r1, r2 and the count stays at three.
    a->insert(1, r1);
    EXPECT_EQ(a->indexOf(r1.get()), 1);
    EXPECT_EQ(a->numChildren(), 3u);

    // Inserting into another group takes the child out of the old one first, so it never has two
    // parents.
    b->insert(r2);
    EXPECT_EQ(r2->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2u);
    EXPECT_EQ(a->indexOf(r2.get()), -1);

    r2->removeSelf();
    EXPECT_EQ(r2->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0u);
}

TEST(Tree, AGroupCannotGoInsideItself) {
    auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
    a->insert(b);
    // A refused insert returns false and leaves the tree alone. A cycle of shared pointers would
    // never be freed, and a walk up the parents would never end.
    EXPECT_FALSE(b->insert(a));
    EXPECT_FALSE(a->insert(a));
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Tree, ParentOwnsChildren) {
    std::weak_ptr<DisplayObject> weak;
    auto child = std::make_shared<Rect>(1, 1);
    {
        auto g = std::make_shared<Group>();
        g->insert(child);
        weak = child;
        // From here the group holds the last strong reference, so the weak pointer shows exactly
        // when the group lets go.
        child.reset();
        EXPECT_FALSE(weak.expired());
    }
    EXPECT_TRUE(weak.expired());
    // A child kept elsewhere outlives its parent and forgets it.
    auto kept = std::make_shared<Rect>(1, 1);
    { std::make_shared<Group>()->insert(kept); }
    // The temporary group is gone by now; had it not cleared this plain pointer, the child would
    // point at a destroyed parent.
    EXPECT_EQ(kept->parent(), nullptr);
}

TEST(Properties, SetAndGetByName) {
    Rect r(10, 20);
    struct Case {
        const char* name;
        Json value;
    } cases[] = {
        {"x", 5.5},
        {"y", -3.0},
        {"xScale", 2.0},
        {"yScale", 0.5},
        {"rotation", 45.0},
        {"alpha", 0.25},
        {"isVisible", false},
        {"anchorX", 0.0},
        {"anchorY", 1.0},
        {"isHitTestable", true},
        {"width", 30.0},
        {"height", 40.0},
        {"strokeWidth", 2.0},
        {"maskX", 3.0},
        {"maskRotation", 10.0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(r.hasProperty(c.name)) << c.name;
        EXPECT_TRUE(r.set(c.name, c.value)) << c.name;
        EXPECT_EQ(r.get(c.name), c.value) << c.name;
    }
    // Reads through the accessor to show that set changed the real width and not just a stored
    // property value.
    EXPECT_DOUBLE_EQ(r.width(), 30);
    // An out-of-range alpha is accepted and clamped, so a true result doesn't mean the value was
    // stored as given.
    EXPECT_TRUE(r.set("alpha", 5));
    EXPECT_EQ(r.get("alpha"), 1.0);  // clamped
}

TEST(Properties, WrongKindsAndUnknownNamesAreRefused) {
    Rect r(10, 10);
    EXPECT_FALSE(r.set("x", "ten"));
    // Numbers aren't converted to booleans, so 1 is refused here.
    EXPECT_FALSE(r.set("isVisible", 1));
    EXPECT_FALSE(r.set("contentWidth", 3));
    EXPECT_FALSE(r.set("noSuchThing", 1));
    EXPECT_FALSE(r.hasProperty("noSuchThing"));
    // Reading an unknown name yields a null value rather than an error, so callers must check for
    // null or ask hasProperty first.
    EXPECT_TRUE(r.get("noSuchThing").is_null());
    EXPECT_FALSE(r.set("fillColor", Json::array({1, 2})));
    // The refused write of "ten" must leave the old value in place.
    EXPECT_DOUBLE_EQ(r.x, 0);
}

TEST(Properties, EachKindReportsItsOwnNames) {
    Circle c(4);
    EXPECT_TRUE(c.hasProperty("radius"));
    EXPECT_TRUE(c.set("radius", 8));
    EXPECT_NEAR(c.contentBounds().width(), 16, 1e-9);
    RoundedRect rr(4, 4, 1);
    EXPECT_TRUE(rr.hasProperty("cornerRadius"));
    Group g;
    EXPECT_FALSE(g.hasProperty("fillColor"));
    EXPECT_FALSE(g.hasProperty("radius"));
    EXPECT_TRUE(g.hasProperty("alpha"));
}

TEST(Properties, ColoursTakeListsAndHex) {
    Rect r(1, 1);
    EXPECT_TRUE(r.set("fillColor", "#ff8000"));
    // Hex 80 is 128, so green is 128/255, about 0.502; the tolerance covers float storage.
    EXPECT_NEAR(r.fill().colour.g, 128 / 255.0, 1e-6);
    EXPECT_TRUE(r.set("strokeColour", Json::array({0, 0, 1})));
    // A list of three components gets an alpha of 1.
    EXPECT_FLOAT_EQ(r.strokeColor().a, 1);
    EXPECT_TRUE(r.set("fillColor", Json::array({0.1, 0.2, 0.3, 0.4})));
    EXPECT_EQ(r.get("fillColor").size(), 4u);
    EXPECT_FALSE(r.set("fillColor", "#12"));
}

TEST(Properties, EffectParametersByName) {
    Rect r(1, 1);
    // Names starting with "effect." exist only while an effect is set, so setEffect has to come
    // first.
    EXPECT_FALSE(r.set("effect.intensity", 0.5));  // no effect yet
    ASSERT_TRUE(r.setEffect("sepia"));
    EXPECT_TRUE(r.hasProperty("effect.intensity"));
    EXPECT_TRUE(r.set("effect.intensity", 0.5));
    EXPECT_EQ(r.get("effect.intensity"), 0.5);
    EXPECT_FALSE(r.setEffect("filter.noSuchFilter"));
    // A failed setEffect keeps the effect that was there before.
    EXPECT_EQ(r.effect()->kind(), engine::render::FillEffect::Kind::Sepia);
}
