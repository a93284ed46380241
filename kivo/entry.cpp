/*
 * Owns the single Core and brings it up in three phases. loadCore() prepares the effects and
 * console build string, then either hands corePhase() to the splash or plays the same events
 * itself when the splash is disabled. The global kivo pointer only borrows what the holder here
 * owns, so the two are set and cleared together.
 */
#include "kivo/entry.h"

#include <memory>

#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/platform/profile.h"
#include "kivo/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/screen_effects.h"
#include "kivo/seams.h"

namespace {

// What the console's system information answers for "build".
constexpr const char* kConsoleEngineBuild = "2026.3721";

std::unique_ptr<Core>& core() {
    static std::unique_ptr<Core> instance;
    return instance;
}

// The splash is switched off unless the file says otherwise; without a readable file start-up
// would have nothing to go on, so it runs as if switched off.
bool splashDisabled() {
    auto path = engine::files::pathFor("wendle.cfg", engine::files::Base::Resource);
    std::optional<Json> config = path ? engine::readJsonFileIfExists(*path) : std::nullopt;
    if (!config || !config->is_object()) {
        engine::print("File error: wendle.cfg is missing or unreadable; starting without the splash");
        return true;
    }
    // Just a boolean true disables the splash: a missing key, or a value such as 1 or "true",
    // leaves it on.
    auto it = config->find("disabled");
    return it != config->end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// kivo is assigned after the constructor returns, so code running inside it can't reach the new
// Core that way. The show and hide phases do nothing before a build.
void corePhase(const Json& event) {
    const std::string type = event.value("type", "");
    const std::string phase = event.value("phase", "");
    if (type == "build" && phase == "will") {
        core() = std::make_unique<Core>();
        kivo = core().get();
    } else if (type == "show" && phase == "did") {
        if (kivo) kivo->postInitFirst();
    } else if (type == "hide" && phase == "did") {
        if (kivo) kivo->postInitSecond();
    }
}

void loadCore() {
    ScreenEffects::loadAll();
    if (Pockle.Device.isConsole()) engine::platform().build = kConsoleEngineBuild;
    if (splashDisabled()) {
        // The phases run in order within this call, so the core is fully initialised on return.
        corePhase({{"type", "build"}, {"phase", "will"}});
        corePhase({{"type", "show"}, {"phase", "did"}});
        corePhase({{"type", "hide"}, {"phase", "did"}});
        return;
    }
    seams().buildSplash(corePhase);
}

Core* loadedCore() {
    return core().get();
}

void unloadCoreForTesting() {
    // kivo keeps its address while the Core is being destroyed, and is nulled afterwards.
    core().reset();
    kivo = nullptr;
}
