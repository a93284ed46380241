/*
 * Keeps custom effects in a registry by full name and gives each object its own parameter values
 * for a built-in filter or a custom effect. Definitions come in through define, either directly or
 * from JSON by way of loadDefinition, so both meet the same checks. A fill effect stores its kind,
 * name and values but no pointer to its definition, which it looks up in the registry at each use.
 * A custom effect must therefore be defined before create is called for it.
 */
#include "engine/render/effect.h"

#include <algorithm>
#include <array>

#include "engine/formats/json_io.h"
#include "engine/log.h"

namespace engine::render {

namespace {
// Refuses only an entry without a string name. Other members fall back when missing or not
// numeric, so {"name": "amp"} gives default 0, slot 0 and bounds of plus and minus 1e30.
std::optional<EffectParameter> readParameter(const Json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return std::nullopt;
    EffectParameter p;
    p.name = j["name"].get<std::string>();
    auto num = [&](const char* key, float fallback) {
        return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
    };
    p.defaultValue = num("default", 0);
    p.min = num("min", -1e30f);
    p.max = num("max", 1e30f);
    // The cast cuts off fractions, so 2.7 becomes slot 2. The range is checked later, in define,
    // and for vertex parameters only.
    p.index = static_cast<int>(num("index", 0));
    return p;
}
}  // namespace

EffectRegistry& EffectRegistry::instance() {
    static EffectRegistry r;
    return r;
}

// All checks come before the map is touched, so a refused definition leaves an earlier one of that
// name in place.
bool EffectRegistry::define(EffectDefinition definition) {
    if (definition.name.empty() || definition.fragment.empty()) {
        print("Shader error: an effect needs a name and a fragment program");
        return false;
    }
    if (definition.vertexData.size() > 4) {
        print("Shader error: effect " + definition.name + " has more than four parameters");
        return false;
    }
    for (const auto& p : definition.vertexData)
        if (p.index < 0 || p.index > 3) {
            print("Shader error: effect " + definition.name + " uses a parameter slot outside 0-3");
            return false;
        }
    // The key must be built before the move below empties the definition.
    std::string key = definition.fullName();
    // Each accepted definition takes a new number, even when its text is unchanged, and clear does
    // not reset the counter. A stored generation therefore cannot match a later definition by
    // chance.
    _defs[key] = Entry{std::make_shared<const EffectDefinition>(std::move(definition)), _nextGeneration++};
    return true;
}

bool EffectRegistry::loadDefinition(const files::Path& jsonPath) {
    auto j = readJsonFile(jsonPath);
    if (!j || !j->is_object()) return false;
    EffectDefinition d;
    if (j->contains("category") && (*j)["category"].is_string())
        d.category = (*j)["category"].get<std::string>();
    if (j->contains("name") && (*j)["name"].is_string()) d.name = (*j)["name"].get<std::string>();
    // Without a name in the JSON, "wobble.json" defines the effect "wobble".
    if (d.name.empty()) d.name = jsonPath.stem().string();
    // Either key is accepted; when both are present, timeDriven is read last and wins.
    for (const char* key : {"isTimeDependent", "timeDriven"})
        if (j->contains(key) && (*j)[key].is_boolean()) d.timeDriven = (*j)[key].get<bool>();
    for (const char* key : {"vertexData", "uniformData"}) {
        if (!j->contains(key) || !(*j)[key].is_array()) continue;
        for (const auto& pj : (*j)[key]) {
            auto p = readParameter(pj);
            // One malformed entry is dropped without rejecting the rest of the file.
            if (!p) continue;
            (std::string_view(key) == "vertexData" ? d.vertexData : d.uniformData).push_back(*p);
        }
    }
    if (j->contains("fragment") && (*j)["fragment"].is_string()) {
        d.fragment = (*j)["fragment"].get<std::string>();
    } else {
        files::Path frag = jsonPath;
        frag.replace_extension(".frag");
        auto text = files::readText(frag);
        if (!text) return false;
        d.fragment = *text;
    }
    return define(std::move(d));
}

// The pointer belongs to the registry and is valid only until the name is defined again or the
// registry is cleared.
const EffectDefinition* EffectRegistry::find(std::string_view fullName) const {
    auto it = _defs.find(fullName);
    return it == _defs.end() ? nullptr : it->second.def.get();
}

// Registered effects count from 1, so 0 can only mean an unknown name.
std::uint64_t EffectRegistry::generation(std::string_view fullName) const {
    auto it = _defs.find(fullName);
    return it == _defs.end() ? 0 : it->second.generation;
}

FillEffect::FillEffect(Kind kind, std::string name) : _kind(kind), _name(std::move(name)) {}

std::unique_ptr<FillEffect> FillEffect::create(std::string_view name) {
    std::string_view shortName = name;
    // Stripping the prefix lets "sepia" and "filter.sepia" share a branch. Custom names are looked
    // up whole, with their category.
    if (shortName.starts_with("filter.") && !shortName.starts_with("filter.custom."))
        shortName.remove_prefix(7);
    std::unique_ptr<FillEffect> e;
    if (shortName == "blur" || shortName == "blurGaussian") {
        e.reset(new FillEffect(Kind::Blur, "filter.blurGaussian"));
        e->_values = {{"horizontal.blurSize", 8},
                      {"horizontal.sigma", 4},
                      {"vertical.blurSize", 8},
                      {"vertical.sigma", 4}};
    } else if (shortName == "grayscale" || shortName == "greyscale") {
        e.reset(new FillEffect(Kind::Grayscale, "filter.grayscale"));
    } else if (shortName == "sepia") {
        e.reset(new FillEffect(Kind::Sepia, "filter.sepia"));
        e->_values = {{"intensity", 1}};
    } else if (shortName == "pixelate") {
        e.reset(new FillEffect(Kind::Pixelate, "filter.pixelate"));
        e->_values = {{"numPixels", 4}};
    } else if (const EffectDefinition* def = EffectRegistry::instance().find(name)) {
        e.reset(new FillEffect(Kind::Custom, std::string(name)));
        // The names seeded here are the only ones setParameter will accept later.
        for (const auto& p : def->vertexData) e->_values[p.name] = p.defaultValue;
        for (const auto& p : def->uniformData) e->_values[p.name] = p.defaultValue;
    }
    return e;
}

const EffectDefinition* FillEffect::definition() const {
    return _kind == Kind::Custom ? EffectRegistry::instance().find(_name) : nullptr;
}

bool FillEffect::timeDriven() const {
    const EffectDefinition* d = definition();
    return d && d->timeDriven;
}

bool FillEffect::setParameter(std::string_view name, const Json& value) {
    if (value.is_object()) {
        bool any = false;
        // The recursive call stands left of ||, so the remaining members are still set after one
        // has succeeded. For "horizontal" with {"blurSize": 4} it sets "horizontal.blurSize"; an
        // empty record gives false.
        for (auto it = value.begin(); it != value.end(); ++it)
            any = setParameter(std::string(name) + "." + it.key(), it.value()) || any;
        return any;
    }
    if (!value.is_number()) return false;
    auto it = _values.find(name);
    if (it == _values.end()) return false;
    float v = value.get<float>();
    // Only custom parameters have bounds: with min 0 and max 1, a value of 3.5 is stored as 1.
    // Built-in values are stored as given.
    if (const EffectDefinition* d = definition()) {
        for (const auto* list : {&d->vertexData, &d->uniformData})
            for (const auto& p : *list)
                if (p.name == name) v = std::clamp(v, p.min, p.max);
    }
    it->second = v;
    // Counts accepted writes, including one that stores the same value again.
    ++_version;
    return true;
}

std::optional<float> FillEffect::parameter(std::string_view name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> FillEffect::parameterNames() const {
    std::vector<std::string> names;
    for (const auto& [k, v] : _values) names.push_back(k);
    return names;
}

// Slots without a parameter stay 0, as do all four for a built-in. A single parameter with index 2
// and value 0.5 gives {0, 0, 0.5, 0}.
std::array<float, 4> FillEffect::slots() const {
    std::array<float, 4> s{0, 0, 0, 0};
    if (const EffectDefinition* d = definition())
        for (const auto& p : d->vertexData) s[static_cast<std::size_t>(p.index)] = _values.at(p.name);
    return s;
}

// Follows the definition's order and is empty for a built-in filter.
std::vector<std::pair<std::string, float>> FillEffect::uniforms() const {
    std::vector<std::pair<std::string, float>> u;
    if (const EffectDefinition* d = definition())
        for (const auto& p : d->uniformData) u.emplace_back(p.name, _values.at(p.name));
    return u;
}

}  // namespace engine::render
