/*
 * Reads body settings from names and JSON, and wraps a Box2D body so that callers work in scaled
 * units. Settings are read leniently: what is missing or of the wrong type keeps its default.
 */
#include "engine/physics/body.h"

#include <box2d/box2d.h>

namespace engine::physics {

// Names must match exactly, including case.
std::optional<BodyType> bodyTypeFromName(std::string_view name) {
    if (name == "static") return BodyType::Static;
    if (name == "dynamic") return BodyType::Dynamic;
    if (name == "kinematic") return BodyType::Kinematic;
    return std::nullopt;
}

namespace {
std::optional<float> number(const Json& r, const char* key) {
    auto it = r.find(key);
    if (it == r.end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}
}  // namespace

BodyParams BodyParams::fromJson(const Json& r) {
    BodyParams p;
    if (!r.is_object()) return p;
    p.density = number(r, "density").value_or(p.density);
    p.friction = number(r, "friction").value_or(p.friction);
    p.bounce = number(r, "bounce").value_or(p.bounce);
    p.linearDamping = number(r, "linearDamping").value_or(p.linearDamping);
    p.angularDamping = number(r, "angularDamping").value_or(p.angularDamping);
    if (auto it = r.find("isSensor"); it != r.end() && it->is_boolean()) p.isSensor = it->get<bool>();
    // These stay empty when not given, so a missing size can be told from a size of 0.
    p.radius = number(r, "radius");
    p.width = number(r, "width");
    p.height = number(r, "height");
    // "vertices" wins over "shape": the first key holding a list ends the search, even if that
    // list is empty. Entries that are not numbers are skipped, which moves the later ones up.
    for (const char* key : {"vertices", "shape"}) {
        auto it = r.find(key);
        if (it == r.end() || !it->is_array()) continue;
        for (const auto& v : *it)
            if (v.is_number()) p.vertices.push_back(v.get<float>());
        break;
    }
    return p;
}

Body::Body(PropertyTarget& target, BodyType type, b2Body* body, bool sensor)
    : _target(target), _type(type), _body(body), _sensor(sensor) {}

void Body::setLinearVelocity(float x, float y) {
    // Divided by _scale here and multiplied by it in linearVelocity(), so both speak the caller's
    // units: with a _scale of 30, 60 goes to Box2D as 2 and reads back as 60.
    _body->SetLinearVelocity(b2Vec2(x / _scale, y / _scale));
}

std::pair<float, float> Body::linearVelocity() const {
    b2Vec2 v = _body->GetLinearVelocity();
    return {v.x * _scale, v.y * _scale};
}

bool Body::isAwake() const {
    return _body->IsAwake();
}

}  // namespace engine::physics
