/*
 * Turns display objects into a DrawList, without setting up a GL context, and checks how the work
 * is grouped. buildFrame fills the list with passes, each holding a target, vertices and batches;
 * offscreen passes come before those that read their result, and the screen is last. Neighbours
 * with the same texture and state share a batch, and effect or snapshot results are kept between
 * frames until something they depend on changes. The tests share the current Display, so each
 * configures it before placing objects.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/display/display.h"
#include "engine/display/factory.h"

using namespace engine::display;
using engine::render::DrawList;

namespace {
// The screen is the last pass, so back() finds it whatever offscreen work comes before. The list
// must have been built first, since back() on an empty vector is undefined.
std::size_t screenBatches(const DrawList& list) {
    return list.passes().back().batches.size();
}
}  // namespace

TEST(Batching, SameTextureAndStateIsOneDraw) {
    Display::current().configure(569, 320);
    auto tex = engine::render::Texture::fromPixels(4, 4, {});
    for (int i = 0; i < 100; ++i) {
        auto img = std::make_shared<Image>(tex, 10, 10);
        img->x = i * 3;
        // Position and rotation also end up in the vertices, so they do not split the batch.
        img->rotation = i;
        img->alpha = 0.5 + (i % 5) * 0.1;  // colour is per vertex: no state change
        Display::current().stage()->insert(img);
    }
    DrawList list;
    Display::current().buildFrame(list);
    ASSERT_EQ(list.passes().size(), 1u);
    EXPECT_EQ(screenBatches(list), 1u);
    // Each image is two triangles of three vertices: 100 * 6 = 600.
    EXPECT_EQ(list.vertexCount(), 600u);
}

TEST(Batching, AChangeOfTextureOrBlendStartsANewDraw) {
    Display::current().configure(569, 320);
    auto a = engine::render::Texture::fromPixels(4, 4, {});
    auto b = engine::render::Texture::fromPixels(4, 4, {});
    auto stage = Display::current().stage();
    stage->insert(std::make_shared<Image>(a, 10, 10));
    stage->insert(std::make_shared<Image>(a, 10, 10));
    stage->insert(std::make_shared<Image>(b, 10, 10));
    stage->insert(std::make_shared<Image>(a, 10, 10));
    auto batch = std::make_shared<QuadBatch>();
    batch->setTexture(a);
    batch->setBlendFunction(0x0302, 1);  // additive
    batch->quads().resize(50);
    stage->insert(batch);
    DrawList list;
    Display::current().buildFrame(list);
    // The runs are a a, b, a and the additive batch, which makes four. The third a is not joined
    // to the first two, because drawing it before b could change what lies on top.
    EXPECT_EQ(screenBatches(list), 4u);
    // Fifty quads of six vertices each.
    EXPECT_EQ(list.passes().back().batches.back().count, 300u);
    EXPECT_EQ(list.passes().back().batches.back().state.blend, engine::render::Blend::additive());
}

TEST(Batching, InvisibleAndTransparentObjectsDrawNothing) {
    Display::current().configure(569, 320);
    auto r = newRect(nullptr, 0, 0, 10, 10);
    r->isVisible = false;
    auto g = newGroup(nullptr);
    // The rectangle inside is hidden only through its parent; its own alpha and visibility are
    // left alone.
    g->alpha = 0;
    newRect(g.get(), 0, 0, 10, 10);
    DrawList list;
    Display::current().buildFrame(list);
    EXPECT_EQ(list.vertexCount(), 0u);
}

TEST(Passes, OffscreenPassesRunBeforeTheirUse) {
    Display::current().configure(569, 320);
    auto blurred = newRect(nullptr, 100, 100, 40, 40);
    ASSERT_TRUE(blurred->setEffect("blur"));
    auto snap = newSnapshot(nullptr, 50, 50);
    newCircle(snap->group().get(), 0, 0, 10);
    DrawList list;
    Display::current().buildFrame(list);
    // blur: the object, the horizontal pass, the vertical pass kept for later; the snapshot;
    // then the screen last.
    ASSERT_EQ(list.passes().size(), 5u);
    // A null target stands for the screen itself.
    EXPECT_EQ(list.passes().back().target, nullptr);
    EXPECT_EQ(list.passes()[1].batches[0].state.program, engine::render::Program::BlurH);
    // Each blur pass reads what the one before it drew, so their order in the list is the order in
    // which they have to run.
    EXPECT_EQ(list.passes()[1].batches[0].state.texture, list.passes()[0].target);
    EXPECT_EQ(list.passes()[2].batches[0].state.program, engine::render::Program::BlurV);
    EXPECT_EQ(list.passes()[2].batches[0].state.texture, list.passes()[1].target);
    // The rectangle was placed before the snapshot, so its blurred picture is the screen's first
    // batch. It comes from pass 2, since pass 3 is the snapshot.
    EXPECT_EQ(list.passes()[4].batches[0].state.texture, list.passes()[2].target);
}

TEST(Passes, UnchangedResultsAreReusedUntilSomethingChanges) {
    Display::current().configure(569, 320);
    auto blurred = newRect(nullptr, 100, 100, 40, 40);
    ASSERT_TRUE(blurred->setEffect("blur"));
    auto snap = newSnapshot(nullptr, 50, 50);
    newCircle(snap->group().get(), 0, 0, 10);
    DrawList list;
    Display::current().buildFrame(list);
    // Fills the same list again: a count of 1 shows that the first frame's passes are dropped and
    // that none but the screen is made anew.
    Display::current().buildFrame(list);
    EXPECT_EQ(list.passes().size(), 1u) << "blur result and snapshot both reused";
    blurred->x = 200;
    blurred->rotation = 30;
    Display::current().buildFrame(list);
    EXPECT_EQ(list.passes().size(), 1u) << "moving does not change what the effect made";
    snap->invalidate();
    Display::current().buildFrame(list);
    // The snapshot's own pass and the screen; the blur result is still kept.
    EXPECT_EQ(list.passes().size(), 2u);
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"fill colour",
         [&] {
             blurred->setFillColor({1, 0, 0, 1});
         }},
        {"size", [&] { blurred->setSize(50, 50); }},
        {"effect parameter", [&] { blurred->effect()->setParameter("vertical.sigma", 2); }},
        {"stroke", [&] { blurred->setStrokeWidth(2); }},
        {"by name", [&] { blurred->set("fillColor", "#00ff00"); }},
    };
    // The changes pile up on one rectangle. Each must cost the object, two blur passes and the
    // screen, 1 + 2 + 1 = 4, without redoing the snapshot, and the next frame must be down to the
    // screen alone.
    for (const auto& c : changes) {
        c.apply();
        Display::current().buildFrame(list);
        EXPECT_EQ(list.passes().size(), 4u) << c.what;
        Display::current().buildFrame(list);
        EXPECT_EQ(list.passes().size(), 1u) << c.what;
    }
}

TEST(Passes, TimeDrivenEffectsRedrawEveryFrame) {
    Display::current().configure(569, 320);
    engine::render::EffectDefinition d;
    d.name = "pulse";
    d.timeDriven = true;
    d.fragment = "vec4 effect(vec2 uv) { return colourScale(S(uv) * (0.5 + 0.5 * sin(u_time))); }";
    // Registered under its short name, then looked up with the filter.custom. prefix.
    ASSERT_TRUE(engine::render::EffectRegistry::instance().define(d));
    auto r = newRect(nullptr, 100, 100, 40, 40);
    ASSERT_TRUE(r->setEffect("filter.custom.pulse"));
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        Display::current().buildFrame(list);
        // One pass draws the object offscreen and the screen pass applies the effect. Nothing on
        // the object changes between frames, so reusing the result would lower the count to 1.
        EXPECT_EQ(list.passes().size(), 2u);
        EXPECT_EQ(list.passes().back().batches.back().state.program, engine::render::Program::Custom);
    }
}

TEST(Passes, PremultipliedVertexColours) {
    Display::current().configure(569, 320);
    auto r = newRect(nullptr, 0, 0, 10, 10);
    r->setFillColor({1, 0.5f, 0, 0.5f});
    r->alpha = 0.5;
    DrawList list;
    Display::current().buildFrame(list);
    const auto& v = list.passes().back().vertices.at(0);
    // Fill alpha times object alpha is 0.5 * 0.5 = 0.25, and each colour is multiplied by that:
    // red 1 * 0.25, green 0.5 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(v.a, 0.25f);
    EXPECT_FLOAT_EQ(v.r, 0.25f);
    EXPECT_FLOAT_EQ(v.g, 0.125f);
}
