/*
 * Drives a Box2D world from the runtime's frame event and keeps bodies and their targets in
 * agreement. A call to start must come before addBody, which builds the Box2D side from the
 * target's properties and ties the two together. Each step takes in targets moved from outside,
 * advances the simulation, writes the new positions back and only then calls collision listeners.
 * Both directions of the sync share the scale and the values remembered in each Body.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace engine::physics {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A property that is missing or not a number reads as 0, so a target without "rotation" starts
// unrotated and one without "width" fails addBody's size check.
double readNumber(const PropertyTarget& t, std::string_view name) {
    Json v = t.get(name);
    return v.is_number() ? v.get<double>() : 0.0;
}

// Box2D asserts (or silently makes a unit box) on polygons it cannot use, so check first:
// 3 to 8 distinct points, convex, with some area, in either winding.
bool usablePolygon(const std::vector<b2Vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (b2DistanceSquared(points[i], points[j]) < 0.5f * b2_linearSlop * 0.5f * b2_linearSlop)
                return false;
    float area = 0;
    int sign = 0;
    // Sums the shoelace area and requires every corner to turn the same way. The square (0,0),
    // (1,0), (1,1), (0,1) sums to 2, so its area is 1, and each turn is +1.
    for (std::size_t i = 0; i < n; ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % n];
        const b2Vec2& c = points[(i + 2) % n];
        area += b2Cross(a, b);
        float turn = b2Cross(b - a, c - b);
        // Three points in a line turn neither way, so an extra point along an edge does not count
        // against the polygon.
        if (std::abs(turn) < 1e-9f) continue;
        int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // If all points lie on one line, no turn sets the sign and the polygon is refused.
    return std::abs(area) / 2 > b2_epsilon && sign != 0;
}

// Relies on addBody having stored the Body's address in the Box2D body's user data.
Body* bodyOf(b2Fixture* f) {
    return reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer);
}

}  // namespace

// Box2D reports contacts inside its step, where the world is locked: keep them for afterwards.
class PhysicsWorld::Contacts : public b2ContactListener {
  public:
    void BeginContact(b2Contact* c) override {
        queue.push_back({"began", bodyOf(c->GetFixtureA()), bodyOf(c->GetFixtureB())});
    }
    void EndContact(b2Contact* c) override {
        queue.push_back({"ended", bodyOf(c->GetFixtureA()), bodyOf(c->GetFixtureB())});
    }
    std::vector<Collision> queue;
};

PhysicsWorld::PhysicsWorld() : _contacts(std::make_unique<Contacts>()) {
    // Called only for its effect: a runtime built on first use is then complete before this world,
    // so it is destroyed later and stop can still reach it from the destructor.
    runtime();
}

PhysicsWorld::~PhysicsWorld() {
    stop();
}

void PhysicsWorld::start() {
    // After a pause the world still exists, so only the flag below changes and bodies carry on
    // with the motion they had.
    if (!_world) {
        _world = std::make_unique<b2World>(b2Vec2(_gravityX, _gravityY));
        _world->SetContactListener(_contacts.get());
        _frameListener = runtime().events().addEventListener("enterFrame", [this](const Json&) {
            // The listener stays registered during a pause, so the running flag is tested at each
            // frame.
            if (isRunning()) step();
            return false;
        });
    }
    _running = true;
}

void PhysicsWorld::pause() {
    _running = false;
}

// Gravity, scale, draw mode and collision listeners survive for the next start. A second call
// finds nothing left to release, so the destructor can call it after an explicit stop.
void PhysicsWorld::stop() {
    if (_frameListener) runtime().events().removeEventListener(_frameListener);
    _frameListener = 0;
    _bodies.clear();
    _contacts->queue.clear();
    _world.reset();  // destroys every b2Body with it
    _running = false;
}

// The values are kept even without a world, because start builds the next one from them.
void PhysicsWorld::setGravity(float x, float y) {
    _gravityX = x;
    _gravityY = y;
    if (_world) _world->SetGravity(b2Vec2(x, y));
}

bool PhysicsWorld::setDrawMode(std::string_view mode) {
    if (mode != "normal" && mode != "hybrid" && mode != "debug") return false;
    _drawMode = std::string(mode);
    return true;
}

void PhysicsWorld::setScale(float unitsPerMetre) {
    // Existing bodies hold metres worked out at the old scale: 300 units at 30 are 10 metres,
    // which a scale of 60 would write back as 600.
    if (unitsPerMetre > 0 && _bodies.empty()) _scale = unitsPerMetre;
}

Body* PhysicsWorld::addBody(PropertyTarget& target, BodyType type, const BodyParams& params) {
    if (!_world) return nullptr;
    const float s = _scale;
    // Both shapes are declared out here because the chosen one must live until CreateFixture,
    // which makes its own copy.
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    // A radius of zero or less is ignored, and the vertices or the size decide instead.
    if (params.radius && *params.radius > 0) {
        circle.m_radius = *params.radius / s;
        shape = &circle;
    } else if (!params.vertices.empty()) {
        std::vector<b2Vec2> points;
        for (std::size_t i = 0; i + 1 < params.vertices.size(); i += 2)
            points.emplace_back(params.vertices[i] / s, params.vertices[i + 1] / s);
        if (params.vertices.size() % 2 != 0 || !usablePolygon(points)) {
            print("Physics error: a body's vertices do not make a convex polygon of 3 to 8 points");
            return nullptr;
        }
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        shape = &polygon;
    } else {
        float w = params.width.value_or(static_cast<float>(readNumber(target, "width")));
        float h = params.height.value_or(static_cast<float>(readNumber(target, "height")));
        // Written as a negated test so that NaN is refused along with zero and negative sizes.
        if (!(w > 0 && h > 0)) {
            print("Physics error: a body needs a radius, vertices or a size");
            return nullptr;
        }
        // SetAsBox takes half sizes in metres: a width of 60 at scale 30 becomes 1.
        polygon.SetAsBox(w / 2 / s, h / 2 / s);
        shape = &polygon;
    }

    // The shape is settled before this point, so a refused one leaves no empty body in the world.
    b2BodyDef def;
    def.type = type == BodyType::Dynamic     ? b2_dynamicBody
               : type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
    const double x = readNumber(target, "x"), y = readNumber(target, "y"),
                 rotation = readNumber(target, "rotation");
    def.position.Set(static_cast<float>(x / s), static_cast<float>(y / s));
    def.angle = static_cast<float>(rotation * kPi / 180.0);
    def.linearDamping = params.linearDamping;
    def.angularDamping = params.angularDamping;
    b2Body* b = _world->CreateBody(&def);

    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = params.density;
    fixture.friction = params.friction;
    fixture.restitution = params.bounce;
    fixture.isSensor = params.isSensor;
    b->CreateFixture(&fixture);

    auto body = std::make_unique<Body>(target, type, b, params.isSensor);
    body->_scale = s;
    // Remembering the target's own readings keeps the first step from taking them for an outside
    // move.
    body->_x = x;
    body->_y = y;
    body->_rotation = rotation;
    // The vector holds owning pointers, so the Body keeps this address when the vector grows.
    b->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());
    _bodies.push_back(std::move(body));
    return _bodies.back().get();
}

// Compares addresses without following the pointer, so step can ask about a body that has already
// been destroyed.
bool PhysicsWorld::owns(const Body* body) const {
    return std::any_of(_bodies.begin(), _bodies.end(), [body](const auto& b) { return b.get() == body; });
}

bool PhysicsWorld::removeBody(Body* body) {
    auto it = std::find_if(_bodies.begin(), _bodies.end(), [body](const auto& b) { return b.get() == body; });
    if (it == _bodies.end()) return false;
    // Box2D ends touching contacts inside this call, which can queue an "ended" event naming this
    // Body; step checks ownership before passing it on.
    _world->DestroyBody((*it)->_body);
    _bodies.erase(it);
    return true;
}

void PhysicsWorld::removeBodiesOf(const PropertyTarget& target) {
    // Collected first, because removeBody erases from _bodies and would upset a loop still running
    // over it.
    std::vector<Body*> doomed;
    for (const auto& b : _bodies)
        if (&b->target() == &target) doomed.push_back(b.get());
    for (Body* b : doomed) removeBody(b);
}

std::uint64_t PhysicsWorld::addCollisionListener(CollisionListener listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

bool PhysicsWorld::removeCollisionListener(std::uint64_t id) {
    auto n = std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    return n > 0;
}

void PhysicsWorld::syncFromTargets() {
    for (const auto& b : _bodies) {
        const double x = readNumber(b->_target, "x"), y = readNumber(b->_target, "y");
        const double rotation = readNumber(b->_target, "rotation");
        // Exact comparison works because syncToTargets remembers what the target gave back, not
        // what Box2D computed. Static bodies are checked too, so moving their target moves them.
        if (x == b->_x && y == b->_y && rotation == b->_rotation) continue;
        b->_body->SetTransform(b2Vec2(static_cast<float>(x / _scale), static_cast<float>(y / _scale)),
                               static_cast<float>(rotation * kPi / 180.0));
        // Changing the transform does not wake a sleeping body, which would otherwise stay
        // suspended in its new place.
        b->_body->SetAwake(true);
        b->_x = x;
        b->_y = y;
        b->_rotation = rotation;
    }
}

void PhysicsWorld::syncToTargets() {
    for (const auto& b : _bodies) {
        // The simulation does not move static bodies, so their targets remain the source of their
        // position.
        if (b->_type == BodyType::Static) continue;
        b2Vec2 p = b->_body->GetPosition();
        b->_x = p.x * _scale;
        b->_y = p.y * _scale;
        b->_rotation = b->_body->GetAngle() * 180.0 / kPi;
        b->_target.set("x", b->_x);
        b->_target.set("y", b->_y);
        b->_target.set("rotation", b->_rotation);
        // Targets may round what they store; compare with what they hold from now on.
        b->_x = readNumber(b->_target, "x");
        b->_y = readNumber(b->_target, "y");
        b->_rotation = readNumber(b->_target, "rotation");
    }
}

// Works while paused as well, since only the frame listener looks at the running flag.
void PhysicsWorld::step() {
    if (!_world) return;
    syncFromTargets();
    // The time step is constant however long the real frame took; 8 and 3 are the velocity and
    // position iterations.
    _world->Step(static_cast<float>(1.0 / Runtime::kFramesPerSecond), 8, 3);
    syncToTargets();
    std::vector<Collision> events;
    // Emptying the queue here leaves contacts that end during the callbacks below for the next
    // step.
    events.swap(_contacts->queue);
    // A copy lets callbacks add or remove listeners; one removed now still hears the rest of this
    // step's events.
    auto listeners = _listeners;
    for (const auto& e : events) {
        // A listener may remove bodies; later events about them are dropped.
        if (!owns(e.body1) || !owns(e.body2)) continue;
        for (const auto& l : listeners) l.second(e);
    }
}

PhysicsWorld& world() {
    static PhysicsWorld w;
    return w;
}

}  // namespace engine::physics
