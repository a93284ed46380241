#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/factory.h"

using namespace engine::display;
using engine::render::DrawList;

namespace {
std::size_t screenBatches(const DrawList& list) { return list.passes().back().batches.size(); }
}  // namespace

TEST(Batching, SameTextureAndStateIsOneDraw) {
    Display::current().configure(569, 320);
    auto tex = engine::render::Texture::fromPixels(4, 4, {});
    for (int i = 0; i < 100; ++i) {
        auto img = std::make_shared<Image>(tex, 10, 10);
        img->x = i * 3;
        img->rotation = i;
        img->alpha = 0.5 + (i % 5) * 0.1;  // colour is per vertex: no state change
        Display::current().stage()->insert(img);
    }
    DrawList list;
    Display::current().buildFrame(list);
    ASSERT_EQ(list.passes().size(), 1u);
    EXPECT_EQ(screenBatches(list), 1u);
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
    EXPECT_EQ(screenBatches(list), 4u);
    EXPECT_EQ(list.passes().back().batches.back().count, 300u);
    EXPECT_EQ(list.passes().back().batches.back().state.blend, engine::render::Blend::additive());
}

TEST(Batching, InvisibleAndTransparentObjectsDrawNothing) {
    Display::current().configure(569, 320);
    auto r = newRect(nullptr, 0, 0, 10, 10);
    r->isVisible = false;
    auto g = newGroup(nullptr);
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
    // blur: object pass, horizontal pass; snapshot pass; then the screen last.
    ASSERT_EQ(list.passes().size(), 4u);
    EXPECT_EQ(list.passes().back().target, nullptr);
    EXPECT_EQ(list.passes()[1].batches[0].state.program, engine::render::Program::BlurH);
    EXPECT_EQ(list.passes()[1].batches[0].state.texture, list.passes()[0].target);
    EXPECT_EQ(list.passes()[3].batches[0].state.program, engine::render::Program::BlurV);
    // A snapshot draws its group only when invalidated.
    Display::current().buildFrame(list);
    EXPECT_EQ(list.passes().size(), 3u);
    snap->invalidate();
    Display::current().buildFrame(list);
    EXPECT_EQ(list.passes().size(), 4u);
}

TEST(Passes, PremultipliedVertexColours) {
    Display::current().configure(569, 320);
    auto r = newRect(nullptr, 0, 0, 10, 10);
    r->setFillColor({1, 0.5f, 0, 0.5f});
    r->alpha = 0.5;
    DrawList list;
    Display::current().buildFrame(list);
    const auto& v = list.passes().back().vertices.at(0);
    EXPECT_FLOAT_EQ(v.a, 0.25f);
    EXPECT_FLOAT_EQ(v.r, 0.25f);
    EXPECT_FLOAT_EQ(v.g, 0.125f);
}
