#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/runtime/property_target.h"

class b2Body;

namespace engine::physics {

enum class BodyType { Static, Dynamic, Kinematic };
// "static", "dynamic", "kinematic"; nullopt for anything else.
std::optional<BodyType> bodyTypeFromName(std::string_view name);

// How a body is shaped and behaves. The shape: a circle of radius, else a polygon of vertices
// (flat x1, y1, x2, y2, ... around the target's position, convex, 3 to 8 points), else a
// rectangle of width by height (taken from the target's "width" and "height" when not given).
struct BodyParams {
    float density = 1;
    float friction = 0.3f;
    float bounce = 0.2f;
    float linearDamping = 0;
    float angularDamping = 0;
    bool isSensor = false;
    std::optional<float> radius = std::nullopt;
    std::vector<float> vertices = {};
    std::optional<float> width = std::nullopt;
    std::optional<float> height = std::nullopt;

    // Keys of the same names; "shape" is accepted for vertices as well.
    static BodyParams fromJson(const Json& record);
};

// A body in the world, tied to the target it moves: dynamic and kinematic bodies write the
// target's "x", "y" and "rotation" after every step; a target moved from outside moves its body.
class Body {
  public:
    Body(PropertyTarget& target, BodyType type, b2Body* body, bool sensor);

    PropertyTarget& target() const { return _target; }
    BodyType type() const { return _type; }
    bool isSensor() const { return _sensor; }
    b2Body* box2d() const { return _body; }

    // In content units a second.
    void setLinearVelocity(float x, float y);
    std::pair<float, float> linearVelocity() const;
    bool isAwake() const;

  private:
    friend class PhysicsWorld;
    PropertyTarget& _target;
    BodyType _type;
    b2Body* _body;
    bool _sensor;
    float _scale = 30;
    // What was last written to (or read from) the target, to see outside moves.
    double _x = 0, _y = 0, _rotation = 0;
};

}  // namespace engine::physics
