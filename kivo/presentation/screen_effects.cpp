/*
 * Registers the effect definitions found in two resource folders and counts those that succeeded.
 * Each .json file is first checked for a usable shape and a fragment program, and only then handed
 * to the renderer's registry.
 */
#include "kivo/presentation/screen_effects.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/render/effect.h"

namespace {

// The registry's own loader prints only some of its refusals; checking first keeps every
// skipped definition to exactly one line.
bool readable(const engine::files::Path& jsonPath) {
    auto j = engine::readJsonFile(jsonPath);  // prints its own line
    if (!j) return false;
    if (!j->is_object()) {
        engine::print("Shader error: " + jsonPath.string() + " is not an effect definition");
        return false;
    }
    // A program written inside the definition needs no second file. Otherwise glow.json must have
    // glow.frag beside it.
    if (j->contains("fragment")) return true;
    engine::files::Path frag = jsonPath;
    frag.replace_extension(".frag");
    if (!engine::files::exists(frag)) {
        engine::print("Shader error: " + jsonPath.string() + " has no fragment program " +
                      frag.filename().string());
        return false;
    }
    return true;
}

}  // namespace

int ScreenEffects::loadFolder(const engine::files::Path& folder) {
    if (!engine::files::isDirectory(folder)) return 0;
    std::vector<std::string> names = engine::files::list(folder);
    // Sorting makes the order of registration depend on the names alone, not on how the folder
    // happens to be listed.
    std::sort(names.begin(), names.end());
    int count = 0;
    for (const std::string& name : names) {
        if (!name.ends_with(".json")) continue;
        const engine::files::Path path = folder / name;
        // The check runs first, so the registry never sees a definition that has already been
        // refused with a printed line.
        if (readable(path) && engine::render::EffectRegistry::instance().loadDefinition(path)) ++count;
    }
    return count;
}

int ScreenEffects::loadAll() {
    const engine::files::Path resources = engine::files::directory(engine::files::Base::Resource);
    return loadFolder(resources / "kivo/assets/shaders") + loadFolder(resources / "game/shaders");
}
