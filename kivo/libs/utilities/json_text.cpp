/*
 * Turns text into JSON values and back, with failure shown as an empty optional, not an exception.
 * The two decoders share the engine's parser and differ only in whether text after the value is an
 * error. numberFromText stands apart from them: it strips white space and one sign, then takes
 * either a hexadecimal or a decimal path, and both put the sign back at the end.
 */
#include "kivo/libs/utilities/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/formats/json_io.h"

namespace pockle {

std::optional<Json> decodeJsonText(std::string_view text) {
    // The parser's reason is dropped here, so callers learn only that decoding failed.
    engine::JsonDecodeError why;
    return engine::parseJson(text, why);
}

std::optional<Json> decodeLeadingJson(std::string_view text) {
    engine::JsonDecodeError why;
    return engine::parseJson(text, why, false);
}

std::string encodeJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> numberFromText(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign must be refused here, since from_chars takes a leading minus itself and "+-5"
    // would read as -5.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t v = 0;
        auto [p, ec] = std::from_chars(first + 2, last, v, 16);
        if (ec != std::errc() || p != last) return std::nullopt;
        // Up to INT64_MAX the value stays an integer and can be negated without overflow;
        // "0xFFFFFFFFFFFFFFFF" is larger and becomes a double, which may round it.
        if (v <= static_cast<std::uint64_t>(INT64_MAX)) {
            auto i = static_cast<std::int64_t>(v);
            return Json(negative ? -i : i);
        }
        double d = static_cast<double>(v);
        return Json(negative ? -d : d);
    }
    // from_chars takes no "inf"/"nan" only when told so; check the text has digits only.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    }
    double d = 0;
    auto [p, ec] = std::from_chars(first, last, d, std::chars_format::general);
    // Stopping before the end means trailing text: "5-3" passes the character check, but parsing
    // ends after the 5. "1e400" fails as out of range.
    if (ec != std::errc() || p != last || !std::isfinite(d)) return std::nullopt;
    if (negative) d = -d;
    // Below 2^53 a double holds each whole number exactly, so the cast loses nothing: "1e3" gives
    // 1000 and "-0" gives the integer 0. Larger whole numbers stay doubles.
    if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0) {
        // Whole numbers stay integers so they are written back as "12", not "12.0".
        return Json(static_cast<std::int64_t>(d));
    }
    return Json(d);
}

}  // namespace pockle
