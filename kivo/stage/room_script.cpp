/*
 * Turns script names from a definition into module names and fetches the scripts from the module
 * registry. Room scripts are made anew at each load, while prop scripts come from whatever the
 * registry keeps. The two fetching functions return null for a name that is not registered or a
 * module of the wrong class.
 */
#include "kivo/stage/room_script.h"

#include <algorithm>

#include "engine/log.h"

namespace {

std::string dotted(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '/', '.');
    std::replace(out.begin(), out.end(), '\\', '.');
    return out;
}

}  // namespace

// "game/stages/bar" and "inside/stage" give "game.stages.bar.inside.stage".
std::string roomScriptModuleName(std::string_view stageFolder, std::string_view entryName) {
    return dotted(stageFolder) + "." + dotted(entryName);
}

std::string sharedScriptModuleName(std::string_view entryName) {
    return "game.scripts." + dotted(entryName);
}

std::shared_ptr<RoomScript> loadRoomScript(std::string_view moduleName) {
    auto& modules = pockle::ModuleRegistry::instance();
    if (!modules.has(moduleName)) {
        engine::print("Script error: no room script module " + std::string(moduleName));
        return nullptr;
    }
    // Without this, require could hand back the instance of an earlier build with its old state.
    modules.unrequire(moduleName);
    auto script = std::dynamic_pointer_cast<RoomScript>(modules.require(moduleName));
    if (!script) engine::print("Script error: " + std::string(moduleName) + " is not a room script");
    return script;
}

std::shared_ptr<PropScript> requirePropScript(std::string_view moduleName) {
    auto& modules = pockle::ModuleRegistry::instance();
    if (!modules.has(moduleName)) return nullptr;
    return std::dynamic_pointer_cast<PropScript>(modules.require(moduleName));
}

void unloadScriptModule(std::string_view moduleName) {
    pockle::ModuleRegistry::instance().unrequire(moduleName);
}

bool scriptModuleExists(std::string_view moduleName) {
    return pockle::ModuleRegistry::instance().has(moduleName);
}
