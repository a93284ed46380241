/*
 * Keeps factories and the modules made from them in separate maps, so forgetting a module leaves
 * its factory ready to make another. Built-in factories are stored twice: require reads the
 * working table, and resetForTesting rebuilds that table from the second copy.
 */
#include "kivo/libs/utilities/module_registry.h"

#include <exception>

#include "engine/log.h"

namespace pockle {

ModuleRegistry& ModuleRegistry::instance() {
    // Built on the first call, so static registration objects in other source files can use it
    // whatever order they are initialised in.
    static ModuleRegistry registry;
    return registry;
}

void ModuleRegistry::add(std::string_view name, Factory factory) {
    _factories[std::string(name)] = std::move(factory);
}

void ModuleRegistry::addBuiltIn(std::string_view name, Factory factory) {
    // The copy must come before the move below, which leaves the factory unspecified.
    _builtIn[std::string(name)] = factory;
    _factories[std::string(name)] = std::move(factory);
}

void ModuleRegistry::resetForTesting() {
    _loaded.clear();
    _factories = _builtIn;
}

bool ModuleRegistry::has(std::string_view name) const {
    return _factories.find(name) != _factories.end();
}

std::shared_ptr<Module> ModuleRegistry::require(std::string_view name) {
    // A kept module wins over the table, so a factory replaced through add has no effect on this
    // name until unrequire.
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    auto factory = _factories.find(name);
    if (factory == _factories.end() || !factory->second) {
        engine::print("Module error: no module named " + std::string(name));
        return nullptr;
    }
    std::shared_ptr<Module> module;
    try {
        module = factory->second();
    } catch (const std::exception& e) {
        engine::print("Module error: " + std::string(name) + " failed to load: " + e.what());
        return nullptr;
    } catch (...) {
        engine::print("Module error: " + std::string(name) + " failed to load");
        return nullptr;
    }
    if (!module) {
        engine::print("Module error: " + std::string(name) + " gave no module");
        return nullptr;
    }
    // Stored only after success, so a name whose factory failed is tried again by the next
    // require.
    _loaded[std::string(name)] = module;
    return module;
}

void ModuleRegistry::unrequire(std::string_view name) {
    // Only the registry's share is dropped; callers still holding the pointer keep the old module
    // alive.
    if (auto it = _loaded.find(name); it != _loaded.end()) _loaded.erase(it);
}

}  // namespace pockle
