#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"

namespace engine::render {

struct EffectParameter {
    std::string name;
    float defaultValue = 0;
    float min = -1e30f;
    float max = 1e30f;
    int index = 0;  // the slot 0-3 of the per-object values (or of the typed uniforms)
};

// A custom fill effect. The fragment source defines `vec4 effect(vec2 uv)`; it sees
//   S(p)             the object's colour (premultiplied RGBA) at texture coordinate p
//   colourScale(c)   the object's tint and alpha; every effect should end with it
//   u_time           running time in seconds;  u_texelSize  the size of one texel in uv units
//   v_params         the four per-object values; each vertex parameter is also #defined by name
//   one float uniform per typed parameter, under its name
//   P_DEFAULT, P_UV, P_COLOR, P_RANDOM  precision macros (empty on desktop GL)
struct EffectDefinition {
    std::string category = "filter";
    std::string name;
    bool timeDriven = false;  // redraw every frame
    std::vector<EffectParameter> vertexData;
    std::vector<EffectParameter> uniformData;
    std::string fragment;

    std::string fullName() const { return category + ".custom." + name; }
};

// The registered custom effects, by full name ("filter.custom.wobble").
class EffectRegistry {
  public:
    static EffectRegistry& instance();

    // false (one line) for a definition without a name or fragment, or with more than four
    // vertex parameters or a slot outside 0-3. Defining a name again replaces the definition.
    bool define(EffectDefinition definition);
    // Reads "<name>.json" (category, name, isTimeDependent, vertexData, uniformData) and the
    // fragment "<name>.frag" beside it (or the json's "fragment" text). false with one line.
    bool loadDefinition(const files::Path& jsonPath);
    const EffectDefinition* find(std::string_view fullName) const;
    std::uint64_t generation(std::string_view fullName) const;
    void clear() { _defs.clear(); }

  private:
    struct Entry {
        std::shared_ptr<const EffectDefinition> def;
        std::uint64_t generation;
    };
    std::map<std::string, Entry, std::less<>> _defs;
    std::uint64_t _nextGeneration = 1;
};

// One object's fill effect: a built-in filter or a custom effect, with its parameter values.
class FillEffect {
  public:
    enum class Kind { Blur, Grayscale, Sepia, Pixelate, Custom };

    // Built-ins answer to "blur"/"filter.blurGaussian", "grayscale"/"filter.grayscale",
    // "sepia"/"filter.sepia", "pixelate"/"filter.pixelate"; custom ones to their full name.
    // nullptr for an unknown name.
    static std::unique_ptr<FillEffect> create(std::string_view name);

    Kind kind() const { return _kind; }
    const std::string& name() const { return _name; }
    const EffectDefinition* definition() const;  // custom only
    bool timeDriven() const;

    // Parameter names: blur "horizontal.blurSize", "horizontal.sigma", "vertical.blurSize",
    // "vertical.sigma"; sepia "intensity"; pixelate "numPixels"; custom: the definition's.
    // A record value sets its sub-parameters ("horizontal": {"blurSize": 4}). Values are clamped
    // to a custom parameter's bounds. false for an unknown name or a non-number.
    bool setParameter(std::string_view name, const Json& value);
    std::optional<float> parameter(std::string_view name) const;
    std::vector<std::string> parameterNames() const;

    // The four per-object values of a custom effect, by slot.
    std::array<float, 4> slots() const;
    // The typed (uniform) parameters of a custom effect.
    std::vector<std::pair<std::string, float>> uniforms() const;
    // Bumped by every parameter change (cached effect results compare it).
    std::uint64_t version() const { return _version; }

  private:
    FillEffect(Kind kind, std::string name);
    Kind _kind;
    std::string _name;
    std::map<std::string, float, std::less<>> _values;
    std::uint64_t _version = 1;
};

}  // namespace engine::render
