/*
 * Checks that the display object of a particle emitter mirrors the emitter it holds: quads,
 * bounds, texture, blending and state. A test makes the display from a definition file, lets
 * frames pass, since particles appear only as time runs, and then compares it with the emitter's
 * particles or reads drawn pixels back. The demo's fountain is used where the texture must load,
 * the fixture of the same name where it must be missing.
 */
#include "engine/particles/emitter_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/formats/json_io.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/runtime.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using engine::display::Bounds;
using engine::particles::Emitter;
using engine::particles::EmitterDisplay;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

const engine::files::Path kMedia = engine::files::Path(SKELMIRA_FIXTURES) / "media";
// The demo's fountain has its spark texture beside it.
const char* kDemoFountain = "engine/app/demo/fountain.json";

// What the quads should cover: each particle's square, turned any way.
Bounds expectedBounds(const Emitter& e) {
    Bounds b;
    for (const auto& p : e.particles()) {
        // Half the diagonal is as far as a corner gets from the centre at any rotation. For a size
        // of 10 that is about 7.07, not 5, so the bounds need not change as a particle turns.
        double r = std::hypot(p.size, p.size) / 2;
        b.include(p.x - r, p.y - r);
        b.include(p.x + r, p.y + r);
    }
    return b;
}

// Quads and particles are matched by index, so their order has to agree as well as their values.
void expectQuadsFollow(const EmitterDisplay& d, const std::string& what) {
    const auto& ps = d.emitter().particles();
    // This ASSERT leaves only the helper. It prevents indexing past the shorter list, while the
    // calling test goes on.
    ASSERT_EQ(d.quads().size(), ps.size()) << what;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const auto& q = d.quads()[i];
        const auto& p = ps[i];
        EXPECT_FLOAT_EQ(q.x, p.x) << what << " quad " << i;
        EXPECT_FLOAT_EQ(q.y, p.y) << what << " quad " << i;
        EXPECT_FLOAT_EQ(q.width, p.size) << what << " quad " << i;
        EXPECT_FLOAT_EQ(q.height, p.size) << what << " quad " << i;
        EXPECT_FLOAT_EQ(q.rotation, p.rotation) << what << " quad " << i;
        EXPECT_EQ(q.colour, (engine::render::Rgba{p.r, p.g, p.b, p.a})) << what << " quad " << i;
    }
}

}  // namespace

TEST(EmitterOnDisplay, QuadsAndBoundsFollowTheEmitterEachFrame) {
    TempDirs dirs;
    auto d = engine::particles::newEmitter(nullptr, kDemoFountain, 200, 150, 7);
    int stepped = 0;
    // These are totals since the start, so the loop steps by the differences: 1, 9, 20, 60 and 110
    // frames.
    for (int to : {1, 10, 30, 90, 200}) {
        stepFrames(to - stepped);
        stepped = to;
        const std::string what = "after " + std::to_string(to) + " frames";
        ASSERT_GT(d->emitter().particleCount(), 0u) << what;
        expectQuadsFollow(*d, what);
        Bounds want = expectedBounds(d->emitter());
        // Local bounds are measured from the emitter's own origin; the content bounds below are
        // the same box moved by the position (200, 150).
        Bounds got = d->localBounds();
        EXPECT_NEAR(got.xMin, want.xMin, 1e-4) << what;
        EXPECT_NEAR(got.yMin, want.yMin, 1e-4) << what;
        EXPECT_NEAR(got.xMax, want.xMax, 1e-4) << what;
        EXPECT_NEAR(got.yMax, want.yMax, 1e-4) << what;
        Bounds content = d->contentBounds();
        EXPECT_NEAR(content.xMin, want.xMin + 200, 1e-3)
            << what << ": the display places the emitter's origin";
        EXPECT_NEAR(content.yMin, want.yMin + 150, 1e-3) << what;
    }
}

TEST(EmitterOnDisplay, TextureFromTheDefinitionsFolderAndItsBlendFunctions) {
    TempDirs dirs;
    // A definition elsewhere finds its texture beside itself, not in the resources.
    auto folder = dirs.root() / "effects";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(
        engine::files::directory(engine::files::Base::Resource) / "engine/app/demo/spark.png",
        folder / "spark.png");
    Json def = *engine::readJsonFile(kMedia / "fountain.json");
    // This pair must come out as normal blending. The demo's own definition, loaded further down,
    // gives the additive one.
    def["blendFuncSource"] = 770;
    def["blendFuncDestination"] = 771;
    { std::ofstream(folder / "sparks.json") << def.dump(); }
    PrintCapture out;
    // The stream that wrote the definition is already destroyed, so the file is complete and
    // closed before it is read here.
    auto normal = EmitterDisplay::fromFile(folder / "sparks.json");
    ASSERT_NE(normal->texture(), nullptr);
    // A texture that is not found is replaced by the white one and is not null, so the width is
    // checked too.
    EXPECT_EQ(normal->texture()->width(), 32);
    EXPECT_EQ(normal->blend(), engine::render::Blend::normal()) << "source alpha over, premultiplied";
    auto additive = EmitterDisplay::fromFile(kDemoFountain);
    EXPECT_EQ(additive->blend(), engine::render::Blend::additive());
    EXPECT_TRUE(out.lines().empty());
}

TEST(EmitterOnDisplay, AMissingTextureGivesOneLineAndPlainSquares) {
    TempDirs dirs;
    PrintCapture out;
    auto d = EmitterDisplay::fromFile(kMedia / "fountain.json");  // its spark.png is not there
    EXPECT_EQ(out.lines().size(), 1u);
    EXPECT_TRUE(out.contains("spark.png"));
    EXPECT_EQ(d->texture(), engine::render::Texture::white());
    // A missing texture must not stop emission, so frames are stepped to let particles appear.
    stepFrames(20);
    EXPECT_GT(d->quads().size(), 0u) << "the particles still show";
}

TEST(EmitterOnDisplay, ABrokenDefinitionGivesAnEmptyDisplay) {
    TempDirs dirs;
    for (const char* name : {"broken-emitter.json", "no-such-emitter.json"}) {
        PrintCapture out;
        auto d = EmitterDisplay::fromFile(kMedia / name);
        EXPECT_FALSE(d->emitter().isValid()) << name;
        EXPECT_EQ(out.lines().size(), 1u) << name;
        // Starting must not bring an invalid emitter to life: after 30 frames there are still no
        // quads, and the bounds are empty.
        d->start();
        stepFrames(30);
        EXPECT_TRUE(d->quads().empty()) << name;
        EXPECT_TRUE(d->localBounds().empty()) << name;
    }
}

TEST(EmitterOnDisplay, StartStopAndPauseReachTheEmitter) {
    TempDirs dirs;
    auto d = engine::particles::newEmitter(nullptr, kDemoFountain, 0, 0);
    stepFrames(30);
    d->pause();
    EXPECT_EQ(d->state(), Emitter::State::Paused);
    // Taken by value. A reference would follow the display, and the comparison below would hold
    // even if the particles moved.
    auto held = d->quads();
    stepFrames(30);
    // Checked first because the loop uses the same index for both lists.
    ASSERT_EQ(d->quads().size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_FLOAT_EQ(d->quads()[i].y, held[i].y) << "paused, quad " << i;

    // Stopping while paused also has to end the freeze. If the particles stayed frozen, they would
    // never reach the end of their lives and the quads would not run out.
    d->stop();
    EXPECT_EQ(d->state(), Emitter::State::Stopped);
    stepFrames(180);  // longer than any particle lives
    EXPECT_TRUE(d->quads().empty()) << "stopped: the live ones run out";

    d->start();
    EXPECT_EQ(d->state(), Emitter::State::Playing);
    stepFrames(10);
    EXPECT_GT(d->quads().size(), 0u);
}

TEST(EmitterOnDisplay, ADrawnFrameShowsTheParticles) {
    TempDirs dirs;
    // Made before anything is captured, because drawing needs a current GL context, and kept until
    // the test ends.
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    // On black, light in the captured picture can come only from the particles.
    engine::display::Display::current().setBackgroundColour({0, 0, 0, 1});
    auto d = engine::particles::newEmitter(nullptr, kDemoFountain, 280, 200);
    stepFrames(30);
    ASSERT_GT(d->quads().size(), 0u);
    // No frame may be stepped between this and the captures, or the particles would move away from
    // the bounds measured here.
    Bounds b = d->contentBounds();
    auto shot = engine::display::Display::current().captureBoundsTexture(b);
    ASSERT_NE(shot, nullptr);
    // Additive sparks on black: something inside the bounds is lit, nothing outside is drawn.
    int lit = 0;
    const auto& px = shot->pixels();
    // Four bytes per pixel with alpha left out: a pixel counts as lit when its three colours add
    // up to more than 60 of a possible 765.
    for (std::size_t i = 0; i < px.size(); i += 4)
        if (px[i] + px[i + 1] + px[i + 2] > 60) ++lit;
    EXPECT_GT(lit, 20);
    // A strip 20 wide beside the bounds. The gap of 5 keeps pixels that straddle the edge out of
    // it.
    auto outside = engine::display::Display::current().captureBoundsTexture(
        Bounds::of(b.xMax + 5, b.yMin, b.xMax + 25, b.yMax));
    ASSERT_NE(outside, nullptr);
    // An ASSERT ends the test at the first drawn pixel instead of reporting one failure per pixel.
    for (std::size_t i = 0; i < outside->pixels().size(); i += 4)
        ASSERT_EQ(outside->pixels()[i], 0) << "drawn outside the quads' bounds";
}
