#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/body.h"
#include "engine/runtime/events.h"

class b2World;

namespace engine::physics {

// A contact between two bodies, told after the step in which it began or ended.
struct Collision {
    std::string phase;  // "began" or "ended"
    Body* body1 = nullptr;
    Body* body2 = nullptr;
};

// The 2D physics world (Box2D). Content units map to metres by the scale (30 to a metre);
// gravity is in metres a second squared, y down. While running it takes one fixed step of a
// frame's time at every runtime frame, then moves the targets of its bodies.
class PhysicsWorld {
  public:
    using CollisionListener = std::function<void(const Collision&)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // start makes the world when there is none and runs it; pause holds it; stop removes the
    // world and every body.
    void start();
    void pause();
    void stop();
    bool isStarted() const { return _world != nullptr; }
    bool isRunning() const { return _world && _running; }

    void setGravity(float x, float y);
    std::pair<float, float> gravity() const { return {_gravityX, _gravityY}; }
    // "normal", "hybrid" or "debug"; false (unchanged) for anything else.
    bool setDrawMode(std::string_view mode);
    const std::string& drawMode() const { return _drawMode; }
    // Content units to a metre; only before bodies are added.
    void setScale(float unitsPerMetre);
    float scale() const { return _scale; }

    // Null without a started world or a usable shape (one printed line for the shape). The
    // target must outlive the body: remove the body before the target goes.
    Body* addBody(PropertyTarget& target, BodyType type, const BodyParams& params = {});
    bool removeBody(Body* body);
    void removeBodiesOf(const PropertyTarget& target);
    std::size_t bodyCount() const { return _bodies.size(); }

    std::uint64_t addCollisionListener(CollisionListener listener);
    bool removeCollisionListener(std::uint64_t id);

    // One fixed step (what each runtime frame does while running).
    void step();

  private:
    class Contacts;
    void syncFromTargets();
    void syncToTargets();
    bool owns(const Body* body) const;

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Contacts> _contacts;
    std::vector<std::unique_ptr<Body>> _bodies;
    std::vector<std::pair<std::uint64_t, CollisionListener>> _listeners;
    std::uint64_t _nextListener = 1;
    bool _running = false;
    float _gravityX = 0, _gravityY = 9.8f;
    std::string _drawMode = "normal";
    float _scale = 30;
    ListenerId _frameListener = 0;
};

// The world stages start.
PhysicsWorld& world();

}  // namespace engine::physics
