/*
 * Looks up a verb's phrase and cursor in the configuration, with a fallback for each, and fills
 * names into phrases. The lookups return the pattern unfilled; the caller passes it to fill.
 */
#include "kivo/services/verbs.h"

#include <optional>

#include "kivo/core/config.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"

namespace {

// A value that is absent or not a string gives nullopt, which sends the caller to its fallback.
std::optional<std::string> field(const Json& config, std::string_view verb, const char* name) {
    const Json record = configRecord(config, verb);
    if (!record.contains(name)) return std::nullopt;
    const std::string text = configText(record, name);
    return record[name].is_string() ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

Verbs::Verbs() : Verbs(readGameConfig("verbs", true)) {}

Verbs::Verbs(const Json& config) : _config(config.is_object() ? config : Json::object()) {}

std::string Verbs::get(std::string_view verb) const {
    if (auto text = field(_config, verb, "text")) return *text;
    return Pockle.Language.get(verb) + " %s";
}

std::string Verbs::getCursor(std::string_view verb) const {
    if (auto cursor = field(_config, verb, "cursor")) return *cursor;
    return "default";
}

// The search resumes after each inserted value, so a "%s" inside a value is not filled. Surplus
// values are ignored and surplus marks stay: "Use %s with %s" and {"key"} give "Use key with %s".
std::string Verbs::fill(std::string pattern, const std::vector<std::string>& values) {
    std::size_t from = 0;
    for (const auto& v : values) {
        const auto at = pattern.find("%s", from);
        if (at == std::string::npos) break;
        pattern.replace(at, 2, v);
        from = at + v.size();
    }
    return pattern;
}
