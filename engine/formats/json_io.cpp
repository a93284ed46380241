/*
 * Decodes JSON text into a value or a readable reason for failure, and reads JSON files on top of
 * that. Parser events pass through BoundedSax, which counts open objects and arrays and forwards
 * them to the library's DOM builder, and that builder fills the result. A handler that returns
 * false ends the parse, and parseJson then gives nullopt.
 */
#include "engine/formats/json_io.h"

#include "engine/log.h"

namespace engine {
namespace {

// Builds the value through the library's own DOM builder, refusing excessive depth.
class BoundedSax {
  public:
    BoundedSax(Json& result, JsonDecodeError& error) : _dom(result, false), _error(error) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return _dom.number_float(v, s); }
    bool string(Json::string_t& v) { return _dom.string(v); }
    bool binary(Json::binary_t& v) { return _dom.binary(v); }
    // The depth check runs first, so a container past the limit never reaches the builder.
    bool start_object(std::size_t n) { return deeper() && _dom.start_object(n); }
    bool key(Json::string_t& v) { return _dom.key(v); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t n) { return deeper() && _dom.start_array(n); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) {
        _error.byte = pos;
        _error.reason = e.what();
        return false;
    }

  private:
    // With the limit at 256, the 256th open container passes and the 257th ends the parse. The end
    // handlers count back down, so siblings do not add up: [[],[]] reaches depth 2.
    bool deeper() {
        if (++_depth <= kMaxJsonDepth) return true;
        _error.reason = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    JsonDecodeError& _error;
    int _depth = 0;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text, JsonDecodeError& error, bool wholeText) {
    Json result;
    BoundedSax sax(result, error);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, wholeText);
    } catch (const std::exception& e) {
        error.reason = e.what();
        ok = false;
    }
    if (!ok || result.is_discarded()) {
        // A reason stored by parse_error, deeper or the catch is more exact, so the general text
        // only fills an empty one.
        if (error.reason.empty()) error.reason = "not valid JSON";
        return std::nullopt;
    }
    return result;
}

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    JsonDecodeError why;
    auto value = parseJson(text, why);
    if (!value && error) *error = why.reason;
    return value;
}

std::optional<Json> readJsonFile(const files::Path& path) {
    auto text = files::readText(path);
    if (!text) return std::nullopt;
    std::string why;
    auto j = parseJson(*text, &why);
    if (!j) print("File error: invalid JSON in " + path.string() + ": " + why);
    return j;
}

std::optional<Json> readJsonFileIfExists(const files::Path& path) {
    if (!files::exists(path)) return std::nullopt;
    return readJsonFile(path);
}

}  // namespace engine
