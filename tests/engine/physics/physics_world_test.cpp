/*
 * Steps a PhysicsWorld frame by frame and checks what it writes into plain property objects. The
 * simulation tests start a world, tie bodies to Thing objects with addBody and call stepFrames,
 * then read the results mainly from the Thing rather than from the body. Collisions arrive through
 * a listener that runs during those steps and records or acts on them. Starting comes before
 * adding bodies, since a stopped world gives back null instead of a body.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using engine::physics::Body;
using engine::physics::BodyParams;
using engine::physics::BodyType;
using engine::physics::Collision;
using engine::physics::PhysicsWorld;
using testing_support::PrintCapture;

namespace {

// A stand-in display object: numeric properties by name.
class Thing : public engine::PropertyTarget {
  public:
    // The five names set here are all that a Thing ever has: set() refuses others, so the map
    // never grows, and get() answers an unknown name with a null Json.
    Thing(double x, double y, double w = 0, double h = 0) {
        _p = {{"x", x}, {"y", y}, {"rotation", 0}, {"width", w}, {"height", h}};
    }
    bool hasProperty(std::string_view name) const override { return _p.count(std::string(name)) > 0; }
    Json get(std::string_view name) const override {
        auto it = _p.find(std::string(name));
        return it == _p.end() ? Json() : Json(it->second);
    }
    bool set(std::string_view name, const Json& value) override {
        if (!hasProperty(name) || !value.is_number()) return false;
        _p[std::string(name)] = value.get<double>();
        return true;
    }
    // at() throws on a misspelt name, so a typing mistake in a test cannot pass as a zero.
    double operator[](const char* name) const { return _p.at(name); }

  private:
    std::map<std::string, double> _p;
};

}  // namespace

TEST(PhysicsWorld, SettingsAreKept) {
    PhysicsWorld w;
    EXPECT_EQ(w.drawMode(), "normal");
    for (const char* mode : {"hybrid", "debug", "normal"}) {
        EXPECT_TRUE(w.setDrawMode(mode));
        EXPECT_EQ(w.drawMode(), mode);
    }
    // A refused mode leaves the last accepted one in place, here the "normal" that ended the loop.
    EXPECT_FALSE(w.setDrawMode("wireframe"));
    EXPECT_EQ(w.drawMode(), "normal");
    EXPECT_EQ(w.gravity(), (std::pair<float, float>{0, 9.8f}));
    w.setGravity(1, -2);
    EXPECT_EQ(w.gravity(), (std::pair<float, float>{1, -2}));
    EXPECT_FLOAT_EQ(w.scale(), 30);
}

TEST(PhysicsWorld, AFallingBodyLandsOnAStaticOne) {
    PhysicsWorld w;
    w.start();
    Thing ground(160, 400, 320, 20);  // top surface at y = 390
    // Half of the 20-unit height lies below the box's centre, so it rests at y = 390 - 10 = 380,
    // the number tested below.
    Thing box(160, 100, 20, 20);
    ASSERT_TRUE(w.addBody(ground, BodyType::Static));
    Body* falling = w.addBody(box, BodyType::Dynamic, BodyParams{.bounce = 0});
    ASSERT_TRUE(falling);
    std::vector<std::string> phases;
    w.addCollisionListener([&](const Collision& c) {
        phases.push_back(c.phase);
        // Exactly one of the pair must be the box: != between the two comparisons acts as an
        // exclusive or, so the order of body1 and body2 does not matter.
        EXPECT_TRUE((&c.body1->target() == &box) != (&c.body2->target() == &box));
    });
    // Few enough frames that the box is still in the air: it has left 100 but not reached 380, and
    // no collision has been reported.
    stepFrames(30);
    EXPECT_GT(box["y"], 100) << "gravity pulls down the screen";
    EXPECT_LT(box["y"], 380);
    EXPECT_TRUE(phases.empty());
    stepFrames(270);
    EXPECT_NEAR(box["y"], 380, 1.0) << "comes to rest on the ground's top";
    EXPECT_NEAR(box["x"], 160, 0.5);
    EXPECT_NEAR(box["rotation"], 0, 0.5);
    EXPECT_EQ(ground["y"], 400) << "a static body never moves its target";
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), "began");
}

TEST(PhysicsWorld, PauseHoldsAndStopRemovesEverything) {
    PhysicsWorld w;
    w.start();
    Thing ball(0, 0);
    ASSERT_TRUE(w.addBody(ball, BodyType::Dynamic, BodyParams{.radius = 5}));
    stepFrames(10);
    double y = ball["y"];
    EXPECT_GT(y, 0);
    w.pause();
    EXPECT_FALSE(w.isRunning());
    stepFrames(10);
    // Compared exactly, because a paused world must not write to its target at all.
    EXPECT_EQ(ball["y"], y);
    w.start();
    stepFrames(1);
    EXPECT_GT(ball["y"], y);
    w.stop();
    EXPECT_EQ(w.bodyCount(), 0u);
    EXPECT_FALSE(w.isStarted());
    // Read again, because the one resumed frame moved the ball after y was first stored.
    y = ball["y"];
    stepFrames(10);
    EXPECT_EQ(ball["y"], y);
    EXPECT_FALSE(w.addBody(ball, BodyType::Dynamic, BodyParams{.radius = 5})) << "no world, no body";
}

TEST(PhysicsWorld, MovingATargetMovesItsBody) {
    PhysicsWorld w;
    w.setGravity(0, 0);
    w.start();
    Thing wall(200, 0, 10, 400);
    Thing puck(0, 0, 10, 10);
    ASSERT_TRUE(w.addBody(wall, BodyType::Static));
    Body* body = w.addBody(puck, BodyType::Kinematic);
    ASSERT_TRUE(body);
    body->setLinearVelocity(60, 0);
    // Sixty frames at 60 units a second cover 60 units, so one frame counts for a sixtieth of a
    // second. The puck stays far short of the wall, whose left side is at 195.
    stepFrames(60);
    EXPECT_NEAR(puck["x"], 60, 0.5) << "a kinematic body moves its target by its velocity";
    puck.set("x", 500);
    stepFrames(1);
    // The body first takes over the new place and then moves on for one frame: 500 + 60 / 60 =
    // 501. Otherwise the puck would jump back to about 61.
    EXPECT_NEAR(puck["x"], 501, 0.5);
    wall.set("y", 50);
    stepFrames(1);
    // A static body follows its target too, and the step must not write the old y of 0 back.
    EXPECT_EQ(wall["y"], 50);
    EXPECT_NEAR(body->linearVelocity().first, 60, 1e-3);
}

TEST(PhysicsWorld, SensorsReportContactsWithoutStopping) {
    PhysicsWorld w;
    w.start();
    Thing zone(0, 200, 100, 20);
    Thing ball(0, 0);
    Body* sensor = w.addBody(zone, BodyType::Static, BodyParams{.isSensor = true});
    ASSERT_TRUE(sensor);
    EXPECT_TRUE(sensor->isSensor());
    ASSERT_TRUE(w.addBody(ball, BodyType::Dynamic, BodyParams{.radius = 4}));
    std::vector<std::string> phases;
    w.addCollisionListener([&](const Collision& c) { phases.push_back(c.phase); });
    stepFrames(120);
    // The zone covers y 190 to 210, so a ball of radius 4 touches it from about 186 to 214. At 240
    // it has left, and each phase must have been reported once.
    EXPECT_GT(ball["y"], 240) << "falls through the sensor";
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

TEST(PhysicsWorld, ShapesComeFromParamsOrTheTarget) {
    PhysicsWorld w;
    w.start();
    // One target may carry several bodies: bare gets three of the four counted at the end, sized
    // gets one.
    Thing sized(0, 0, 40, 20), bare(0, 0);
    struct Case {
        const char* what;
        Thing* target;
        BodyParams params;
        bool made;
    } cases[] = {
        {"target's size", &sized, {}, true},
        {"circle", &bare, {.radius = 3}, true},
        {"triangle", &bare, {.vertices = {0, -10, 10, 10, -10, 10}}, true},
        {"given size", &bare, {.width = 5, .height = 5}, true},
        {"no size", &bare, {}, false},
        {"two points", &bare, {.vertices = {0, 0, 1, 1}}, false},
        {"odd count", &bare, {.vertices = {0, 0, 10, 0, 10}}, false},
        {"nine points", &bare, {.vertices = std::vector<float>(18, 1.0f)}, false},
    };
    // Vertices are x, y pairs: four numbers make two points, too few for a polygon, five leave a
    // point half given, and eighteen make nine points.
    for (auto& c : cases) {
        // Made afresh for each case, so a refused shape must print its own single line and an
        // accepted one none.
        PrintCapture capture;
        Body* b = w.addBody(*c.target, BodyType::Dynamic, c.params);
        EXPECT_EQ(b != nullptr, c.made) << c.what;
        EXPECT_EQ(capture.lines().size(), c.made ? 0u : 1u) << c.what;
    }
    EXPECT_EQ(w.bodyCount(), 4u);
}

TEST(PhysicsWorld, ParamsFromARecord) {
    Json r = {{"density", 2},
              {"friction", 0.5},
              {"bounce", 0.7},
              {"isSensor", true},
              {"linearDamping", 1},
              {"angularDamping", 3},
              {"shape", {0, 0, 10, 0, 0, 10}},
              {"type", "dynamic"}};
    // The record's shape list lands in vertices, six numbers for three points, while radius stays
    // unset because no key gives it.
    BodyParams p = BodyParams::fromJson(r);
    EXPECT_FLOAT_EQ(p.density, 2);
    EXPECT_FLOAT_EQ(p.friction, 0.5f);
    EXPECT_FLOAT_EQ(p.bounce, 0.7f);
    EXPECT_TRUE(p.isSensor);
    EXPECT_FLOAT_EQ(p.linearDamping, 1);
    EXPECT_FLOAT_EQ(p.angularDamping, 3);
    EXPECT_EQ(p.vertices.size(), 6u);
    EXPECT_FALSE(p.radius);
    // A value that is not an object gives the defaults instead of failing.
    BodyParams d = BodyParams::fromJson(Json("not a record"));
    EXPECT_FLOAT_EQ(d.density, 1);
    EXPECT_EQ(engine::physics::bodyTypeFromName("kinematic"), BodyType::Kinematic);
    EXPECT_FALSE(engine::physics::bodyTypeFromName("floaty"));
}

TEST(PhysicsWorld, RemovingBodiesInsideACollisionIsSafe) {
    PhysicsWorld w;
    w.start();
    Thing ground(0, 100, 200, 10), a(-20, 0, 10, 10), b(20, 0, 10, 10);
    ASSERT_TRUE(w.addBody(ground, BodyType::Static));
    ASSERT_TRUE(w.addBody(a, BodyType::Dynamic));
    ASSERT_TRUE(w.addBody(b, BodyType::Dynamic));
    int seen = 0;
    w.addCollisionListener([&](const Collision& c) {
        ++seen;
        // Removes whichever body is not the ground, while the world is still reporting the
        // collision it takes part in.
        w.removeBodiesOf(&c.body1->target() == &ground ? c.body2->target() : c.body1->target());
    });
    stepFrames(120);
    // A lower bound only: each box has to land once, and further calls are allowed.
    EXPECT_GE(seen, 2);
    EXPECT_EQ(w.bodyCount(), 1u);
}
