#include "kivo/core/entry.h"

#include <memory>

#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/platform/profile.h"
#include "kivo/core/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/presentation/screen_effects.h"

namespace {

// What the console's system information answers for "build".
constexpr const char* kConsoleEngineBuild = "2026.3721";

std::optional<std::int64_t>& randomSeed() {
    static std::optional<std::int64_t> seed;
    return seed;
}

std::unique_ptr<Core>& core() {
    static std::unique_ptr<Core> instance;
    return instance;
}

// Only `disabled` true switches the splash off; a missing or undecodable file plays it.
bool splashDisabled() {
    auto path = engine::files::pathFor("wendle.cfg", engine::files::Base::Resource);
    if (!path || !engine::files::exists(*path)) return false;
    auto text = engine::files::readTextIfExists(*path);
    const Json config = text ? engine::parseJson(*text).value_or(Json()) : Json();
    if (!config.is_object()) return false;
    auto it = config.find("disabled");
    return it != config.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void corePhase(const Json& event) {
    const std::string type = event.value("type", "");
    const std::string phase = event.value("phase", "");
    if (type == "build" && phase == "will") {
        core() = std::make_unique<Core>();
        kivo = core().get();
        // The core seeds the random library from the clock; a given seed replaces that before
        // anything is drawn for the game.
        if (randomSeed()) {
            Pockle.Random.seed(*randomSeed());
            pockle::UtilitiesLibrary::seed(static_cast<std::uint32_t>(*randomSeed()));
        }
    } else if (type == "show" && phase == "did") {
        if (kivo) kivo->postInitFirst();
    } else if (type == "hide" && phase == "did") {
        if (kivo) kivo->postInitSecond();
    }
}

void loadCore() {
    // The splash kit's modules and assets sit in the framework's library folder.
    wendleDir = "kivo.libs.";
    ScreenEffects::loadAll();
    if (Pockle.Device.isConsole()) engine::platform().build = kConsoleEngineBuild;
    if (splashDisabled()) {
        corePhase({{"type", "build"}, {"phase", "will"}});
        corePhase({{"type", "show"}, {"phase", "did"}});
        corePhase({{"type", "hide"}, {"phase", "did"}});
        return;
    }
    Wendle.build(corePhase);
}

void setRandomSeed(std::optional<std::int64_t> seed) {
    randomSeed() = seed;
}

Core* loadedCore() {
    return core().get();
}

void unloadCoreForTesting() {
    Wendle.resetForTesting();
    core().reset();
    kivo = nullptr;
}
