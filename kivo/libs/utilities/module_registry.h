#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pockle {

// What a code module found by name derives from (room and prop scripts, for instance).
class Module {
  public:
    virtual ~Module() = default;
};

// Process-wide table of code modules by dotted name ("game.stages.city1.bar.inside.stage").
// require makes a module once and keeps it until unrequire, so the next require makes it afresh.
class ModuleRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Module>()>;

    static ModuleRegistry& instance();

    // Registers (or replaces) the factory for a name.
    void add(std::string_view name, Factory factory);
    // The same for a factory registered by a static object: it outlives resetForTesting.
    void addBuiltIn(std::string_view name, Factory factory);
    bool has(std::string_view name) const;

    // The kept module, else a new one from its factory. nullptr, with one printed line, for an
    // unknown name or a factory that fails; never throws.
    std::shared_ptr<Module> require(std::string_view name);
    // Forgets the kept module; the next require makes a new one.
    void unrequire(std::string_view name);

    // Tests: nothing kept, and only the built-in factories.
    void resetForTesting();

  private:
    std::map<std::string, Factory, std::less<>> _factories;
    std::map<std::string, Factory, std::less<>> _builtIn;
    std::map<std::string, std::shared_ptr<Module>, std::less<>> _loaded;
};

// For registration from a static object beside the module's class:
//   static pockle::ModuleRegistration reg{"game.scripts.x", [] { return std::make_shared<X>(); }};
struct ModuleRegistration {
    ModuleRegistration(std::string_view name, ModuleRegistry::Factory factory) {
        ModuleRegistry::instance().addBuiltIn(name, std::move(factory));
    }
};

}  // namespace pockle
