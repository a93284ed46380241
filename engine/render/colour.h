#pragma once

#include <optional>
#include <string_view>

#include "engine/json.h"

namespace engine::render {

// Straight (not premultiplied) colour, components 0 to 1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

// "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa".
std::optional<Rgba> colourFromHex(std::string_view text);
// A list [r, g, b] or [r, g, b, a] (alpha 1 when absent) or a hex string.
std::optional<Rgba> colourFromJson(const Json& value);
Json colourToJson(const Rgba& c);

}  // namespace engine::render
