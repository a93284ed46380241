/*
 * Holds one process-wide platform description, which begins as the real machine's and can be
 * swapped for an emulated one. An emulated profile comes from profileForName and takes effect when
 * passed to setPlatform. That assigns in place, so references obtained from platform() stay valid
 * and see the new values.
 */
#include "engine/platform/profile.h"

#include <sys/utsname.h>

namespace engine {
namespace {

PlatformProfile nativeProfile() {
    PlatformProfile p;
    utsname u{};
    // If uname fails, the defaults stand: "x86_64" and an empty osVersion.
    if (uname(&u) == 0) {
        p.architecture = u.machine;
        p.osVersion = u.release;
    }
    return p;
}

struct Named {
    const char* name;
    const char* platform;
    const char* environment;
    const char* model;
    // Null keeps the architecture of the machine the program runs on.
    const char* architecture;
    std::optional<int> apiLevel;
};

// Emulated profiles: what each platform's system information would report.
const Named kProfiles[] = {
    {"linux", "linux", "device", "Desktop", nullptr, std::nullopt},
    {"macos", "macos", "device", "Desktop", "x86_64", std::nullopt},
    {"windows", "win32", "device", "Desktop", "x64", std::nullopt},
    {"ios", "ios", "device", "iPhone", "arm64", std::nullopt},
    {"ipad", "ios", "device", "iPad", "arm64", std::nullopt},
    {"android", "android", "device", "Pixel 7", "arm64-v8a", 33},
    {"kindle", "android", "device", "KFTRWI", "arm64-v8a", 30},
    {"tvos", "tvos", "device", "AppleTV", "arm64", std::nullopt},
    {"amazontv", "android", "device", "AFTB", "armeabi-v7a", 25},
    {"web", "html5", "browser", "Browser", "wasm", std::nullopt},
    {"switch", "nx64", "device", "NX", "arm64", std::nullopt},
};

PlatformProfile& current() {
    static PlatformProfile profile = nativeProfile();
    return profile;
}

}  // namespace

std::optional<PlatformProfile> profileForName(std::string_view name) {
    for (const auto& n : kProfiles) {
        if (name != n.name) continue;
        // Starting from the native profile leaves fields outside the table as they were: "ipad"
        // reports platform "ios" and model "iPad", with osVersion still the host's.
        PlatformProfile p = nativeProfile();
        p.platform = n.platform;
        p.environment = n.environment;
        p.model = n.model;
        if (n.architecture) p.architecture = n.architecture;
        p.apiLevel = n.apiLevel;
        return p;
    }
    return std::nullopt;
}

std::vector<std::string> platformNames() {
    std::vector<std::string> names;
    for (const auto& n : kProfiles) names.emplace_back(n.name);
    return names;
}

PlatformProfile& platform() {
    return current();
}

// Replaces every field, so a renderer or resourceDirectory filled in earlier is lost unless the
// new profile carries it.
void setPlatform(PlatformProfile profile) {
    current() = std::move(profile);
}

}  // namespace engine
