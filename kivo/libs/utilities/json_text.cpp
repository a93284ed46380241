#include "kivo/libs/utilities/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pockle {
namespace {

// Builds the value through the library's own DOM builder, refusing excessive depth.
class BoundedSax {
  public:
    explicit BoundedSax(Json& result) : _dom(result, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return _dom.number_float(v, s); }
    bool string(Json::string_t& v) { return _dom.string(v); }
    bool binary(Json::binary_t& v) { return _dom.binary(v); }
    bool start_object(std::size_t n) { return ++_depth <= kMaxJsonDepth && _dom.start_object(n); }
    bool key(Json::string_t& v) { return _dom.key(v); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t n) { return ++_depth <= kMaxJsonDepth && _dom.start_array(n); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception& e) {
        return _dom.parse_error(pos, token, e);
    }

  private:
    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    int _depth = 0;
};

std::optional<Json> decode(std::string_view text, bool strict) {
    Json result;
    BoundedSax sax(result);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, strict);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || result.is_discarded()) return std::nullopt;
    return result;
}

}  // namespace

std::optional<Json> decodeJsonText(std::string_view text) {
    return decode(text, true);
}

std::optional<Json> decodeLeadingJson(std::string_view text) {
    return decode(text, false);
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
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t v = 0;
        auto [p, ec] = std::from_chars(first + 2, last, v, 16);
        if (ec != std::errc() || p != last) return std::nullopt;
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
    if (ec != std::errc() || p != last || !std::isfinite(d)) return std::nullopt;
    if (negative) d = -d;
    if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0) {
        // Whole numbers stay integers so they are written back as "12", not "12.0".
        return Json(static_cast<std::int64_t>(d));
    }
    return Json(d);
}

}  // namespace pockle
