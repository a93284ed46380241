#include "kivo/core/play_target.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/display/display.h"
#include "engine/display/shape.h"
#include "engine/render/texture.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"
#include "tests/kivo/core/play_rooms.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using play_targets::Point;

// The hit-test room (rectangles of equal z, a covered one, a turned rectangle, a circle, a
// notched polygon, scenery) as the current stage, the menus shut.
class PlayTargetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        play_rooms::open("tests/fixtures/stages/", "hits");
        ASSERT_TRUE(kivo->theatre->changeStage("hits"));
        testing_support::stepFrames(5);
        ASSERT_FALSE(kivo->theatre->isChanging());
    }
    void TearDown() override { play_rooms::close(); }

    static PlayTarget target(const std::string& text) {
        std::vector<std::string> fields;
        for (std::size_t at = 0; at < text.size();) {
            const auto end = text.find(' ', at);
            fields.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        std::string error;
        std::size_t at = 0;
        auto t = PlayTarget::parse(fields, at, error);
        EXPECT_TRUE(t.has_value()) << error;
        return t.value_or(PlayTarget{});
    }
    Stage& room() const { return *kivo->theatre->getCurrentStage(); }

    testing_support::TempDirs dirs;
};

struct PropCase {
    const char* name;
    const char* target;
    const char* pressed;  // the prop the game's own scan finds there; "" when never ready
};

void PrintTo(const PropCase& c, std::ostream* os) {
    *os << c.target;
}

class PlayTargetProps : public PlayTargetFixture, public ::testing::WithParamInterface<PropCase> {};

// The point must be where the theatre's highlight scan, which decides what a press reaches, finds
// that very prop, inside its hotspot's own form.
TEST_P(PlayTargetProps, ThePointLiesInTheHitAreaTheGameTests) {
    const auto& c = GetParam();
    room().disableProp("disabledTop");
    const auto r = play_targets::resolve(target(c.target));
    if (std::string(c.pressed).empty()) {
        EXPECT_FALSE(r.point) << "at " << r.point->x << "," << r.point->y;
        EXPECT_FALSE(r.waiting.empty());
        return;
    }
    ASSERT_TRUE(r.point) << r.waiting;
    Prop* found = kivo->theatre->getPrimaryProp(Json{{"x", r.point->x}, {"y", r.point->y}});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getID(), c.pressed);
    const auto layer = room().contentToLayer(r.point->x, r.point->y);
    EXPECT_TRUE(Stage::hitTest(*found, layer.x, layer.y));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTargetProps,
    ::testing::Values(PropCase{"Rectangle", "prop under", "under"},
                      PropCase{"TurnedRectangle", "prop turned", "turned"},
                      PropCase{"Circle", "prop ring", "ring"},
                      // The notch's centroid lies in the cut: the nearest point of its body instead.
                      PropCase{"NotchedPolygon", "prop notch", "notch"},
                      // Of two of equal z the scan keeps the later one: the earlier is covered.
                      PropCase{"EqualZTheLaterOne", "prop lowerB", "lowerB"},
                      PropCase{"CoveredIsNeverReady", "prop lowerA", ""},
                      PropCase{"DisabledIsNeverReady", "prop disabledTop", ""},
                      PropCase{"NthOfOne", "prop ring#1", "ring"},
                      PropCase{"NthPastTheLast", "prop ring#2", ""},
                      PropCase{"MatchedByField", "prop notch[id=notch]", "notch"},
                      PropCase{"MatchedByNothing", "prop notch[colour=red]", ""},
                      PropCase{"Unknown", "prop chandelier", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTargetFixture, ACoveringPropLeavesThePropUnderItUnreadyUntilItGoes) {
    EXPECT_FALSE(play_targets::resolve(target("prop under")).point);
    room().disableProp("disabledTop");
    EXPECT_TRUE(play_targets::resolve(target("prop under")).point);
}

// A player's finger lands on what is drawn; what takes the press is the game's to decide.
TEST_F(PlayTargetFixture, SceneryIsPressedWhereItIsDrawnEvenUnderAPressableProp) {
    Prop* scenery = room().getProp("scenery");
    auto onScenery = [&](const Point& p) {
        const auto layer = room().contentToLayer(p.x, p.y);
        return Stage::hitTest(*scenery, layer.x, layer.y);
    };
    const auto alone = play_targets::resolve(target("prop scenery"));
    ASSERT_TRUE(alone.point) << alone.waiting;
    EXPECT_TRUE(onScenery(*alone.point));
    EXPECT_EQ(kivo->theatre->getPrimaryProp(Json{{"x", alone.point->x}, {"y", alone.point->y}}), nullptr);

    // A board over its cells: the cell is pressed, and the board takes the press.
    Prop* ring = room().getProp("ring");
    ring->setPosition(scenery->getX(), scenery->getY());
    testing_support::stepFrames(1);
    const auto under = play_targets::resolve(target("prop scenery"));
    ASSERT_TRUE(under.point) << under.waiting;
    EXPECT_TRUE(onScenery(*under.point));
    EXPECT_EQ(kivo->theatre->getPrimaryProp(Json{{"x", under.point->x}, {"y", under.point->y}}), ring);

    // Hidden, it is not there to press.
    scenery->hide();
    EXPECT_FALSE(play_targets::resolve(target("prop scenery")).point);
    scenery->show();
}

// The drop point beside a target must not move when part of the target is covered.
TEST_F(PlayTargetFixture, AnOffsetIsMeasuredFromTheWholeHitAreaCovered) {
    Prop* ring = room().getProp("ring");
    const auto whole = play_targets::resolve(target("prop ring"));
    ASSERT_TRUE(whole.point);
    // lowerB (40 by 40, drawn later) over the ring's left half.
    Prop* cover = room().getProp("lowerB");
    cover->setPosition(ring->getX() - 20, ring->getY());
    testing_support::stepFrames(1);
    const auto half = play_targets::resolve(target("prop ring"));
    ASSERT_TRUE(half.point) << half.waiting;
    EXPECT_GT(half.point->x, whole.point->x + 5) << "the visible centre moves off the covered half";
    const auto beside = play_targets::resolve(target("prop ring +3,-4"));
    ASSERT_TRUE(beside.point) << beside.waiting;
    EXPECT_NEAR(beside.point->x, whole.point->x + 3, 0.5);
    EXPECT_NEAR(beside.point->y, whole.point->y - 4, 0.5);
}

TEST_F(PlayTargetFixture, AnOffsetMovesThePointAndCentreAndPointsNeedNoRoom) {
    const auto ring = play_targets::resolve(target("prop ring"));
    const auto moved = play_targets::resolve(target("prop ring +5,-3"));
    ASSERT_TRUE(ring.point && moved.point);
    EXPECT_DOUBLE_EQ(moved.point->x, ring.point->x + 5);
    EXPECT_DOUBLE_EQ(moved.point->y, ring.point->y - 3);
    const auto& s = engine::display::Display::current();
    const auto centre = play_targets::resolve(target("centre"));
    ASSERT_TRUE(centre.point);
    EXPECT_DOUBLE_EQ(centre.point->x, s.contentCenterX());
    EXPECT_DOUBLE_EQ(centre.point->y, s.contentCenterY());
    const auto point = play_targets::resolve(target("12,34 +1,1"));
    ASSERT_TRUE(point.point);
    EXPECT_DOUBLE_EQ(point.point->x, 13);
    EXPECT_DOUBLE_EQ(point.point->y, 35);
}

TEST_F(PlayTargetFixture, AHudButtonIsPressedOnItselfAndAnUnshownFormIsUnknown) {
    const auto r = play_targets::resolve(target("hud menu"));
    ASSERT_TRUE(r.point) << r.waiting;
    auto button = kivo->hud->getButton("menu");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->contentBounds().contains(r.point->x, r.point->y));
    // No camera was picked up: the button is hidden and the target waits.
    const auto camera = play_targets::resolve(target("hud camera"));
    EXPECT_FALSE(camera.point);
    EXPECT_FALSE(camera.unknown);
}

TEST_F(PlayTargetFixture, AnItemIsPressedOnItsIconOnceTheBarIsOpen) {
    EXPECT_FALSE(play_targets::resolve(target("item brassKey")).point);
    kivo->inventory->pickupItem("brassKey", true);
    const auto shut = play_targets::resolve(target("item brassKey"));
    EXPECT_FALSE(shut.point);
    EXPECT_EQ(shut.openWith, "inventory");
    kivo->inventory->open(true);
    testing_support::stepFrames(2);
    const auto r = play_targets::resolve(target("item brassKey"));
    ASSERT_TRUE(r.point) << r.waiting;
    EXPECT_TRUE(kivo->inventory->isPositionWithinInventory(r.point->x, r.point->y));
    bool onIcon = false;
    for (const auto& icon : kivo->inventory->icons())
        if (icon->id == "brassKey" && icon->group)
            onIcon = icon->group->contentBounds().contains(r.point->x, r.point->y);
    EXPECT_TRUE(onIcon);
    kivo->inventory->close(true);
    kivo->inventory->dropItem("brassKey", true);
}

TEST_F(PlayTargetFixture, APropHalfOverTheShutBarsEdgeIsPressedAboveIt) {
    const auto& s = engine::display::Display::current();
    const double edge = 0.8 * s.contentHeight();
    Prop* ring = room().getProp("ring");
    const auto layer = room().contentToLayer(s.contentCenterX(), edge);
    ring->setPosition(layer.x, layer.y);
    const auto free = play_targets::resolve(target("prop ring"));
    ASSERT_TRUE(free.point) << free.waiting;
    // With an item held, a pointer resting there opens the bar, which takes the press.
    kivo->inventory->pickupItem("brassKey", true);
    testing_support::stepFrames(1);
    ASSERT_TRUE(kivo->inventory->opensUnderPointer(s.contentCenterX(), edge + 5));
    const auto r = play_targets::resolve(target("prop ring"));
    ASSERT_TRUE(r.point) << r.waiting;
    EXPECT_LE(r.point->y, edge);
    EXPECT_LT(r.point->y, free.point->y);
    EXPECT_EQ(kivo->theatre->getPrimaryProp(Json{{"x", r.point->x}, {"y", r.point->y}}), ring);
    kivo->inventory->close(true);
    kivo->inventory->dropItem("brassKey", true);
}

// What a player sees of a prop: hidden, faded out, off screen, or under something opaque is not seen.
TEST_F(PlayTargetFixture, APropIsSeenOnlyWhenShownOnScreenUncoveredAndNotFadedOut) {
    const PlayTarget ring = target("prop ring");
    Prop* p = room().getProp("ring");
    EXPECT_EQ(play_targets::unseen(ring), "");
    EXPECT_NE(play_targets::unseen(target("prop chandelier")), "");

    p->hide();
    EXPECT_NE(play_targets::unseen(ring).find("hidden"), std::string::npos);
    p->show();
    p->getVisual()->alpha = 0.04;
    EXPECT_NE(play_targets::unseen(ring).find("alpha"), std::string::npos);
    p->getVisual()->alpha = 0.06;
    EXPECT_EQ(play_targets::unseen(ring), "");
    p->getVisual()->alpha = 1;
    // A parent faded out fades the prop with it.
    p->getVisual()->parent()->alpha = 0.01;
    EXPECT_NE(play_targets::unseen(ring), "");
    p->getVisual()->parent()->alpha = 1;

    const auto& s = engine::display::Display::current();
    const double x0 = p->getX();
    p->getVisual()->x = x0 + s.actualContentWidth() * 2;
    EXPECT_NE(play_targets::unseen(ring).find("off screen"), std::string::npos);
    p->getVisual()->x = x0;
}

TEST_F(PlayTargetFixture, AnOpaquePropDrawnAboveTheCentreHidesItAndAClearOneDoesNot) {
    const PlayTarget ring = target("prop ring");
    Prop* p = room().getProp("ring");
    Prop* cover = room().getProp("lowerB");  // drawn above the ring (a higher z)
    cover->getVisual()->x = p->getX();
    cover->getVisual()->y = p->getY();
    EXPECT_NE(play_targets::unseen(ring).find("under prop lowerB"), std::string::npos)
        << play_targets::unseen(ring);
    // Half see-through: the ring shows through.
    cover->getVisual()->alpha = 0.3;
    EXPECT_EQ(play_targets::unseen(ring), "");
    cover->getVisual()->alpha = 1;

    // A frame with a clear middle over the ring: opaque edge pixels, clear centre.
    auto* shape = dynamic_cast<engine::display::ShapeObject*>(cover->getVisual().get());
    ASSERT_NE(shape, nullptr);
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 2; ++x)
            for (int c = 0; c < 4; ++c) pixels[static_cast<std::size_t>((y * 4 + x) * 4 + c)] = 0;
    shape->setFill(
        engine::display::Paint::image(engine::render::Texture::fromPixels(4, 4, std::move(pixels))));
    EXPECT_EQ(play_targets::unseen(ring), "");
    // Solid again, but drawn below the ring: it covers nothing.
    shape->setFill(engine::display::Paint::solid({1, 1, 1, 1}));
    EXPECT_NE(play_targets::unseen(ring), "");
    cover->toBack();
    EXPECT_EQ(play_targets::unseen(ring), "");
}

// An opened picture laid exactly over the thing it opens is that thing's look, not a cover; any
// other placement of it covers as a picture does.
TEST_F(PlayTargetFixture, SceneryLaidExactlyOverAPropIsItsOwnLookNotACover) {
    const PlayTarget ring = target("prop ring");
    Prop* p = room().getProp("ring");
    Prop* look = room().getProp("scenery");
    look->getVisual()->x = p->getX();
    look->getVisual()->y = p->getY();
    look->toFront();
    EXPECT_EQ(play_targets::unseen(ring), "");
    look->getVisual()->x = p->getX() + 10;
    EXPECT_NE(play_targets::unseen(ring).find("under prop scenery"), std::string::npos)
        << play_targets::unseen(ring);
}

TEST_F(PlayTargetFixture, TheHudAndTheOpenBarHideWhatIsUnderThem) {
    const PlayTarget ring = target("prop ring");
    Prop* p = room().getProp("ring");
    auto menu = kivo->hud->getButton("menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible);
    const auto b = menu->contentBounds();
    auto at = [&](double x, double y) {
        const auto layer = room().contentToLayer(x, y);
        p->getVisual()->x = layer.x;
        p->getVisual()->y = layer.y;
    };
    at((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_NE(play_targets::unseen(ring).find("HUD button"), std::string::npos) << play_targets::unseen(ring);

    kivo->inventory->pickupItem("brassKey", true);
    kivo->inventory->open(true);
    testing_support::stepFrames(2);
    const auto& s = engine::display::Display::current();
    double barY = -1;
    for (double y = s.screenOriginY() + s.actualContentHeight() - 1; y > s.screenOriginY(); y -= 2)
        if (kivo->inventory->isPositionWithinInventory(s.contentCenterX(), y)) {
            barY = y;
            break;
        }
    ASSERT_GT(barY, 0);
    at(s.contentCenterX(), barY);
    EXPECT_NE(play_targets::unseen(ring).find("inventory bar"), std::string::npos)
        << play_targets::unseen(ring);
    kivo->inventory->close(true);
    kivo->inventory->dropItem("brassKey", true);
    testing_support::stepFrames(1);
    EXPECT_EQ(play_targets::unseen(ring), "");
}

}  // namespace
