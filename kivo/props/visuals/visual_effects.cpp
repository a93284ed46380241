/*
 * Puts three kinds of look on a prop's display object: the colour mode chosen in the settings, a
 * mask image, and a named custom effect with its parameters. Colour modes and custom effects share
 * the shape's single effect slot, so whichever is applied later replaces the other. Both need
 * shaders to be enabled, while masks do not. Objects, files or names that do not fit are passed
 * over without an error.
 */
#include "kivo/props/visuals/visual_effects.h"

#include "engine/display/display.h"
#include "engine/display/mask.h"
#include "engine/display/shape.h"
#include "engine/files/files.h"
#include "engine/render/effect.h"
#include "kivo/build.h"
#include "kivo/config.h"
#include "kivo/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"

namespace prop_effects {

namespace {

// Only a stored true counts as on; an unset value or one of another type is off.
bool setting(std::string_view key) {
    Json v = Pockle.Settings.get(key);
    return v.is_boolean() && v.get<bool>();
}

double settingNumber(std::string_view key, double fallback) {
    Json v = Pockle.Settings.get(key);
    return v.is_number() ? v.get<double>() : fallback;
}

// Settings that are unset count as on for the shader switch: filters are the default look.
bool shadersEnabled() {
    Json v = Pockle.Settings.get("graphicsShadersEnabled");
    return !v.is_boolean() || v.get<bool>();
}

// Tells the effects set by applyModeFilter from custom ones, by kind; no effect at all gives
// false.
bool isModeFilter(const engine::render::FillEffect* effect) {
    using Kind = engine::render::FillEffect::Kind;
    return effect && (effect->kind() == Kind::Grayscale || effect->kind() == Kind::Sepia ||
                      effect->kind() == Kind::Pixelate);
}

}  // namespace

void applyModeFilter(const engine::display::DisplayObjectPtr& object, bool asPartOfStage) {
    // Only shapes have a fill effect. A null object or one of another type fails the cast and is
    // left alone.
    auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(object);
    if (!shape) return;
    if (asPartOfStage && setting("graphicsUseSnapshots")) return;
    if (gpuTroubleWithCaptures()) return;
    if (!shadersEnabled()) return;
    // One mode wins when several are on: retro before sepia, sepia before grayscale.
    if (setting("graphicsRetroModeEnabled")) {
        // The level is set only if the effect was accepted, because effect() is dereferenced right
        // after.
        if (shape->setEffect("pixelate"))
            shape->effect()->setParameter("numPixels", settingNumber("graphicsRetroModeLevel", 2));
    } else if (setting("graphicsSepiaModeEnabled")) {
        if (shape->setEffect("sepia"))
            shape->effect()->setParameter("intensity", settingNumber("graphicsSepiaModeLevel", 0.5));
    } else if (setting("graphicsGrayscaleModeEnabled")) {
        shape->setEffect("grayscale");
    } else if (isModeFilter(shape->effect())) {
        // With every mode off only a filter of these kinds is removed, so a custom effect on the
        // shape survives.
        shape->clearEffect();
    }
}

void applyMask(const engine::display::DisplayObjectPtr& object, const Json& mask,
               std::string_view stageFolder) {
    if (!object || mask.is_null()) return;
    std::string path;
    if (mask.is_object()) {
        if (!mask.contains("path") || !mask["path"].is_string()) return;
        path = mask["path"].get<std::string>();
        const bool absolute = mask.value("isAbsolutePath", false);
        if (!absolute && !stageFolder.empty()) {
            std::string folder(stageFolder);
            // Backslashes in the folder become slashes, so "stages\hall" with "door.png" gives
            // "stages/hall/door.png".
            for (auto& c : folder)
                if (c == '\\') c = '/';
            path = folder + "/" + path;
        }
    } else if (mask.is_string()) {
        const std::string image = mask.get<std::string>();
        const auto dot = image.rfind('.');
        const std::string stem = dot == std::string::npos ? image : image.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : image.substr(dot);
        std::string suffix = engine::display::Display::current().imageSuffix();
        // A build limited to variants below 4 uses its own largest suffix in place of "@4x".
        if (suffix == "@4x" && kivo && kivo->build && kivo->build->maxImageSuffix() < 4)
            suffix = kivo->build->maxImageSuffixText();
        // The mask shows in content units whichever variant is read, so the plain name is
        // enough when the variant is absent.
        path = stem + "-mask" + suffix + extension;
        if (!resourceExists(path)) path = stem + "-mask" + extension;
    } else {
        return;
    }
    // Without a file the object keeps whatever mask it had.
    if (!resourceExists(path)) return;
    if (auto m = engine::display::Mask::fromFile(path)) object->setMask(std::move(m));
}

void applyShader(const engine::display::DisplayObjectPtr& object, const Json& shader) {
    auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(object);
    if (!shape || shader.is_null() || !shadersEnabled()) return;
    const std::string arch = Pockle.Device.getArchitecture();
    // Those architectures are left out only where the platform is one they ran (an emulated
    // macOS or Windows profile); this system's own desktop draws custom effects.
    const bool excludedArch = arch == "i386" || arch == "x86_64" || arch == "ppc" || arch == "ppc64";
    if (excludedArch && (Pockle.Device.isOSX() || Pockle.Device.isWindows())) return;
    // The name comes from a plain text or from the record's "name" field; anything else leaves it
    // empty and ends the call.
    std::string name;
    if (shader.is_string())
        name = shader.get<std::string>();
    else if (shader.is_object() && shader.contains("name") && shader["name"].is_string())
        name = shader["name"].get<std::string>();
    if (name.empty()) return;
    auto& registry = engine::render::EffectRegistry::instance();
    // The definition's own category and name make the registered full name.
    auto registered = [&]() -> const engine::render::EffectDefinition* {
        // The caller gives only the short name, so each category is tried in turn: "glow" is
        // looked up as "filter.custom.glow", then "generator.custom.glow", then
        // "composite.custom.glow".
        for (const char* category : {"filter", "generator", "composite"})
            if (auto* found = registry.find(std::string(category) + ".custom." + name)) return found;
        return nullptr;
    };
    // Effects are registered at start; only one added since is read from its file.
    const engine::render::EffectDefinition* definition = registered();
    // The game's folder comes first, so its definition is taken before the framework's. The lookup
    // is repeated after loading because the category is known only from the file.
    for (const char* folder : {"game/shaders/", "kivo/assets/shaders/"}) {
        if (definition) break;
        const std::string json = std::string(folder) + name + ".json";
        if (resourceExists(json) &&
            registry.loadDefinition(engine::files::directory(engine::files::Base::Resource) / json))
            definition = registered();
    }
    // The effect must be in place before its parameters, which are set on the shape's current
    // effect. Every field of the record except "name" is passed on as a parameter.
    if (!definition || !shape->setEffect(definition->fullName())) return;
    if (shader.is_object())
        for (auto it = shader.begin(); it != shader.end(); ++it)
            if (it.key() != "name") shape->effect()->setParameter(it.key(), it.value());
}

}  // namespace prop_effects
