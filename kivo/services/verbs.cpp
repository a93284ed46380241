#include "kivo/services/verbs.h"

#include "kivo/core/config.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"

namespace {

const Json* field(const Json& config, std::string_view verb, const char* name) {
    auto it = config.find(std::string(verb));
    if (it == config.end() || !it->is_object()) return nullptr;
    auto value = it->find(name);
    return value != it->end() && value->is_string() ? &*value : nullptr;
}

}  // namespace

Verbs::Verbs() : Verbs(readGameConfig("verbs", true)) {}

Verbs::Verbs(const Json& config) : _config(config.is_object() ? config : Json::object()) {}

std::string Verbs::get(std::string_view verb) const {
    if (const Json* text = field(_config, verb, "text")) return text->get<std::string>();
    return Pockle.Language.get(verb) + " %s";
}

std::string Verbs::getCursor(std::string_view verb) const {
    if (const Json* cursor = field(_config, verb, "cursor")) return cursor->get<std::string>();
    return "default";
}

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
