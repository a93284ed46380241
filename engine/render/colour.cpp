/*
 * Converts hex strings and JSON lists to colours and back to JSON, giving nullopt for malformed
 * input.
 */
#include "engine/render/colour.h"

#include <algorithm>
#include <cctype>

namespace engine::render {

namespace {
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    // The unsigned cast matters because tolower is undefined for negative char values.
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<Rgba> colourFromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float comp[4] = {1, 1, 1, 1};
    // Six digits fill three components and leave alpha at 1: "#ff8000" gives 1, 128/255 (about
    // 0.5), 0 and 1.
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        comp[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Rgba{comp[0], comp[1], comp[2], comp[3]};
}

std::optional<Rgba> colourFromJson(const Json& value) {
    if (value.is_string()) return colourFromHex(value.get<std::string>());
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
    float comp[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        // Numbers out of range are clamped, not refused: 1.5 becomes 1.
        comp[i] = std::clamp(value[i].get<float>(), 0.0f, 1.0f);
    }
    return Rgba{comp[0], comp[1], comp[2], comp[3]};
}

Json colourToJson(const Rgba& c) {
    // Alpha is written even when it is 1, and colourFromJson accepts the four-number list.
    return Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace engine::render
