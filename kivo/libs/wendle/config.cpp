/*
 * Merges a splash configuration with built-in defaults and reads values out of it by dotted path.
 * withDefaults copies the given record and lets fill add what is lacking, level by level. The
 * readers number, flag and text all go through at, and answer with a plain fallback instead of
 * failing on a missing or wrongly typed value. puzzleAddress uses the same readers on a second
 * resource file when the record names no address.
 */
#include "kivo/libs/wendle/config.h"

#include "engine/files/files.h"
#include "engine/formats/json_io.h"

namespace wendle::config {

namespace {

constexpr const char* kListPath = "/wendle/puzzles.json";

// Json stores integers and fractions as different types. Counting all numbers as one kind keeps a
// given delay of 250.5 although the default is the integer 0.
bool sameKind(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

// Only objects are merged key by key; a given array stays whole, so a one-letter subtitle is not
// padded to five. Keys the defaults lack, such as puzzleURL, are left untouched. target has to be
// an object.
void fill(Json& target, const Json& source) {
    for (auto it = source.begin(); it != source.end(); ++it) {
        auto found = target.find(it.key());
        if (found == target.end() || !sameKind(*found, it.value())) {
            target[it.key()] = it.value();
        } else if (it.value().is_object()) {
            fill(*found, it.value());
        }
    }
}

// Any valid JSON value is returned, not just an object, so callers check the kind themselves.
std::optional<Json> readResourceJson(std::string_view name) {
    auto path = engine::files::pathFor(name, engine::files::Base::Resource);
    if (!path || !engine::files::exists(*path)) return std::nullopt;
    auto text = engine::files::readTextIfExists(*path);
    if (!text) return std::nullopt;
    return engine::parseJson(*text);
}

}  // namespace

// Switches read elsewhere but not listed here, such as text.hidden and screenshot.enabled, are off
// unless given, because flag reads a missing key as false.
const Json& defaults() {
    static const Json d = Json{
        {"delay", 0},
        {"duration", 1000},
        {"animated", true},
        {"shadowHeight", 1},
        {"text",
         {{"title", "FENWOLD"},
          {"subtitle", Json::array({"G", "A", "M", "E", "S"})},
          {"subtitleGap", 20},
          {"fontSize", 60},
          {"primaryFont", "wendle/fonts/Hacked-KerX.ttf"},
          {"secondaryFont", "wendle/fonts/Oswald-Regular.ttf"}}},
        {"colours",
         {{"primary", Json::array({0, 0, 0})},
          {"secondary", Json::array({1, 0, 0, 0.35})},
          {"back",
           Json::array({Json::array({1, 163.0 / 255, 0}), Json::array({1, 171.0 / 255, 23.0 / 255})})}}},
        {"logo", {{"size", 150}, {"fenwoldy", true}}},
        {"screenshot", {{"delay", 0}}},
        {"sound", {{"enabled", true}}},
        {"puzzle", {{"enabled", true}, {"idleTimer", 2000}}},
    };
    return d;
}

Json withDefaults(const Json& given) {
    Json out = given.is_object() ? given : Json::object();
    fill(out, defaults());
    return out;
}

Json readFile() {
    auto parsed = readResourceJson("wendle.cfg");
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

// Walks one key per dot: "text.title" looks up "text", then "title" inside it. An empty path gives
// config itself. The result refers into config and must not outlive it; a missing key gives a
// shared null value.
const Json& at(const Json& config, std::string_view dotted) {
    static const Json none;
    const Json* node = &config;
    while (!dotted.empty()) {
        const auto dot = dotted.find('.');
        const std::string key(dotted.substr(0, dot));
        if (!node->is_object()) return none;
        auto it = node->find(key);
        if (it == node->end()) return none;
        node = &*it;
        dotted = dot == std::string_view::npos ? std::string_view() : dotted.substr(dot + 1);
    }
    return *node;
}

double number(const Json& config, std::string_view dotted, double fallback) {
    const Json& v = at(config, dotted);
    return v.is_number() ? v.get<double>() : fallback;
}

// Only a real boolean counts: 1 or "true" reads as false.
bool flag(const Json& config, std::string_view dotted) {
    const Json& v = at(config, dotted);
    return v.is_boolean() && v.get<bool>();
}

std::string text(const Json& config, std::string_view dotted) {
    const Json& v = at(config, dotted);
    return v.is_string() ? v.get<std::string>() : std::string();
}

engine::render::Rgba colour(const Json& value) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return {1, 1, 1, 1};
    // The fourth place starts at 1, so a list of three is opaque: [1, 0, 0] becomes {1, 0, 0, 1}.
    // Values are not clamped.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return {1, 1, 1, 1};
        c[i] = value[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

std::optional<std::string> puzzleAddress(const Json& given) {
    const Json& configured = at(given, "puzzleURL");
    if (configured.is_string() && !configured.get<std::string>().empty())
        return configured.get<std::string>();
    auto services = readResourceJson("game/config/services.cfg");
    if (!services || !services->is_object()) return std::nullopt;
    const std::string base = text(*services, "url");
    if (base.empty()) return std::nullopt;
    // kListPath starts with a slash, so one trailing slash is dropped from the base to avoid a
    // double one.
    return (base.back() == '/' ? base.substr(0, base.size() - 1) : base) + kListPath;
}

}  // namespace wendle::config
