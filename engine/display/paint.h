#pragma once

#include <memory>
#include <string>

#include "engine/render/colour.h"
#include "engine/render/texture.h"

namespace engine::display {

using render::Rgba;

// How an object's fill (or stroke) is painted: nothing, a solid colour, a linear gradient, or
// an image stretched over the shape's bounds (tinted by colour).
struct Paint {
    enum class Kind { None, Solid, Gradient, Image };
    enum class Direction { Down, Up, Right, Left };  // where the gradient runs from colour to colour2

    Kind kind = Kind::Solid;
    Rgba colour{1, 1, 1, 1};
    Rgba colour2{0, 0, 0, 1};
    Direction direction = Direction::Down;
    std::shared_ptr<render::Texture> texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part of the texture shown

    static Paint none() {
        Paint p;
        p.kind = Kind::None;
        return p;
    }
    static Paint solid(Rgba c) {
        Paint p;
        p.colour = c;
        return p;
    }
    static Paint gradient(Rgba from, Rgba to, Direction d = Direction::Down) {
        Paint p;
        p.kind = Kind::Gradient;
        p.colour = from;
        p.colour2 = to;
        p.direction = d;
        return p;
    }
    static Paint image(std::shared_ptr<render::Texture> t, Rgba tint = {1, 1, 1, 1}) {
        Paint p;
        p.kind = Kind::Image;
        p.colour = tint;
        p.texture = std::move(t);
        return p;
    }
    // "down", "up", "right", "left"; anything else is down.
    static Direction directionFromName(std::string_view name);
};

}  // namespace engine::display
