/*
 * Checks the particle simulation by its numbers alone, with no drawing. The tests take the
 * fixture's fountain, change a few keys where needed and step frames, sixty to the second; an
 * emitter follows that clock by itself unless automatic updates are turned off. Random values are
 * tested against ranges or with a fixed seed, and counts with a small tolerance. Many of the frame
 * counts are chosen around the particles' life of one second.
 */
#include "engine/particles/emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/formats/json_io.h"
#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using engine::particles::Emitter;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

const engine::files::Path kMedia = engine::files::Path(SKELMIRA_FIXTURES) / "media";

// Reads the file anew on each call, so a test can change keys without touching another test's
// definition.
Json fountain() {
    return *engine::readJsonFile(kMedia / "fountain.json");
}

}  // namespace

TEST(ParticleEmitter, ReadsTheDefinition) {
    TempDirs dirs;
    auto e = Emitter::fromFile(kMedia / "fountain.json");
    ASSERT_TRUE(e->isValid());
    EXPECT_EQ(e->textureFileName(), "spark.png");
    EXPECT_EQ(e->maxParticles(), 50);
    // 50 particles at 50 a second means a life of one second, or 60 frames, on which the step
    // counts in the other tests depend.
    EXPECT_DOUBLE_EQ(e->emissionRate(), 50.0) << "maxParticles / particleLifespan";
    EXPECT_EQ(e->blendFuncSource(), 1);
    EXPECT_EQ(e->blendFuncDestination(), 1);
    EXPECT_FALSE(e->isRadial());
    EXPECT_EQ(e->state(), Emitter::State::Playing) << "an emitter starts when made";
    // With no keys at all the defaults apply. The rate is then 0, not the undefined 0 / 0 of a
    // missing count and lifespan.
    Emitter defaults(Json::object());
    EXPECT_EQ(defaults.blendFuncSource(), 770);
    EXPECT_EQ(defaults.blendFuncDestination(), 771);
    EXPECT_DOUBLE_EQ(defaults.emissionRate(), 0);
}

TEST(ParticleEmitter, CountAndBoundsAfterSteppedFrames) {
    TempDirs dirs;
    Emitter e(fountain(), 42);
    stepFrames(30);  // half a second at 50 a second
    // 30 frames of 50 / 60 particles each make 25. One more or less is allowed for where a
    // fraction falls.
    EXPECT_NEAR(static_cast<double>(e.particleCount()), 25, 1);
    stepFrames(90);
    // One-second lives at 50 a second keep the pool about full, never over.
    EXPECT_LE(e.particleCount(), 50u);
    EXPECT_GE(e.particleCount(), 48u);
    ASSERT_EQ(e.particles().size(), e.particleCount());
    for (const auto& p : e.particles()) {
        // Straight up at 100 a second from a 20-wide source, never older than a second.
        EXPECT_LE(std::abs(p.x), 10.0f);
        EXPECT_LE(p.y, 0.0f) << "angle 90 goes up the screen";
        // Upwards is negative y. One second at 100 a second reaches -100, and the extra half
        // allows for rounding.
        EXPECT_GE(p.y, -100.5f);
        EXPECT_GE(p.size, 6.0f);
        EXPECT_LE(p.size, 10.0f);
        EXPECT_GE(p.rotation, 0.0f);
        EXPECT_LE(p.rotation, 180.5f);
        // Colour runs from (1, .5, 0, 1) to (0, .5, 1, 0) along the particle's life.
        double age = -p.y / 100.0;
        // Particles rise at a steady speed, so the height gives the age: at y = -50 the age is
        // 0.5, and red, blue and alpha should all be near 0.5.
        EXPECT_NEAR(p.r, 1 - age, 0.03);
        EXPECT_NEAR(p.g, 0.5, 1e-6);
        EXPECT_NEAR(p.b, age, 0.03);
        EXPECT_NEAR(p.a, 1 - age, 0.03);
    }
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    TempDirs dirs;
    // All three follow the same clock and differ only in the seed, so any difference between them
    // comes from the random numbers.
    Emitter a(fountain(), 7), b(fountain(), 7), c(fountain(), 8);
    stepFrames(40);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    // One difference is enough, since single values may happen to agree between two seeds.
    bool differs = false;
    for (std::size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].x, b.particles()[i].x);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        differs = differs || a.particles()[i].x != c.particles()[i].x;
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleEmitter, GravityPullsAsAuthored) {
    TempDirs dirs;
    Json d = fountain();
    // Without speed or sideways spread only gravity moves the particles. From rest, after t
    // seconds, x = 30 * t * t and y = 60 * t * t with the sign of gravityy turned, so y is twice x
    // at any age and the ages need not be known.
    d["speed"] = 0;
    d["sourcePositionVariancex"] = 0;
    d["gravityx"] = 60;
    d["gravityy"] = -120;  // down in the designer
    Emitter e(d, 1);
    stepFrames(60);
    ASSERT_GT(e.particleCount(), 0u);
    for (const auto& p : e.particles()) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_GE(p.y, 0.0f) << "negative gravityy falls down the screen";
        EXPECT_NEAR(p.y, 2 * p.x, 0.01);
    }
}

TEST(ParticleEmitter, RadialParticlesStayWithinTheirRadius) {
    TempDirs dirs;
    Json d = fountain();
    d["emitterType"] = 1;
    d["maxRadius"] = 50;
    d["maxRadiusVariance"] = 5;
    d["minRadius"] = 10;
    d["rotatePerSecond"] = 90;
    d["angleVariance"] = 180;
    Emitter e(d, 3);
    ASSERT_TRUE(e.isRadial());
    stepFrames(45);
    ASSERT_GT(e.particleCount(), 10u);
    for (const auto& p : e.particles()) {
        double r = std::hypot(p.x, p.y);
        // The largest radius is 50 plus a variance of 5 and the smallest is 10; the hundredth on
        // either side is for rounding.
        EXPECT_LE(r, 55.01);
        EXPECT_GE(r, 9.99);
    }
}

TEST(ParticleEmitter, StopLetsParticlesRunOutAndPauseFreezesThem) {
    TempDirs dirs;
    Emitter e(fountain(), 9);
    stepFrames(30);
    e.pause();
    // A copy to compare with later. The 90 frames that follow are longer than a life, so if time
    // ran on while paused, all of these particles would be gone.
    auto frozen = e.particles();
    stepFrames(90);
    ASSERT_EQ(e.particles().size(), frozen.size());
    EXPECT_EQ(e.particles().front().y, frozen.front().y);
    e.start();
    EXPECT_EQ(e.state(), Emitter::State::Playing);
    // Resuming keeps the old particles. They are 40 frames old at most by now, so none has
    // expired, and about 8 new ones have joined the 25.
    stepFrames(10);
    EXPECT_GT(e.particleCount(), frozen.size());
    e.stop();
    std::size_t before = e.particleCount();
    stepFrames(10);
    EXPECT_LE(e.particleCount(), before) << "no new particles once stopped";
    // Together with the 10 frames above this makes 70 since the stop, more than the 60 that the
    // youngest particle can live.
    stepFrames(60);
    EXPECT_EQ(e.particleCount(), 0u);
    e.start();
    stepFrames(6);
    EXPECT_GT(e.particleCount(), 0u);
}

TEST(ParticleEmitter, ADurationEndsEmission) {
    TempDirs dirs;
    Json d = fountain();
    d["duration"] = 0.5;
    Emitter e(d, 2);
    // 40 frames is past the half second of emission but short of a full life, so everything
    // emitted is still there and the count is the total.
    stepFrames(40);
    EXPECT_EQ(e.state(), Emitter::State::Stopped);
    std::size_t emitted = e.particleCount();
    EXPECT_NEAR(static_cast<double>(emitted), 25, 1);
    stepFrames(60);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, ManualUpdateWhenDetachedFromTheClock) {
    TempDirs dirs;
    Emitter e(fountain(), 4);
    // Must come before the first frame is stepped, or the clock would already have made particles.
    e.setAutoUpdate(false);
    stepFrames(30);
    EXPECT_EQ(e.particleCount(), 0u);
    // The same half second as the frames above, now passed in by hand, gives the usual 25.
    for (int i = 0; i < 30; ++i) e.update(1.0 / 60);
    EXPECT_NEAR(static_cast<double>(e.particleCount()), 25, 1);
}

TEST(ParticleEmitter, BadFilesGiveAnEmptyEmitterAndOneLine) {
    TempDirs dirs;
    for (const char* name : {"missing.json", "broken-emitter.json", "beep-100ms.wav"}) {
        // Adds the file name to any failure in this round, so the checks below need not repeat it.
        SCOPED_TRACE(name);
        PrintCapture capture;
        auto e = Emitter::fromFile(kMedia / name);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("File error: "));
        // A file that cannot be used still gives an object, not null. Start, pause and stop can
        // then be called on it and must have no effect.
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->isValid());
        e->start();
        stepFrames(30);
        e->pause();
        e->stop();
        EXPECT_EQ(e->particleCount(), 0u);
        EXPECT_TRUE(e->particles().empty());
        EXPECT_EQ(e->textureFileName(), "");
    }
}
