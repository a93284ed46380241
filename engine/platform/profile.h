#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the game runs, as the engine reports it. The game reads only this object, so that every
// platform branch can be run here with --platform NAME.
struct PlatformProfile {
    std::string platform = "linux";  // "linux", "macos", "win32", "ios", "tvos", "android", "html5", "nx64"
    std::string environment = "device";  // "device", "simulator", "browser"
    std::string model = "Desktop";
    std::string manufacturer = "Skelmira";
    std::string architecture = "x86_64";
    std::string osVersion;
    std::string renderer;  // graphics renderer string, filled once a GL context exists
    std::string targetStore = "none";
    std::optional<int> apiLevel;  // Android only
    std::string appName = "Skelmira";
    std::string appVersion = "1.1.3";
    std::string build = "2026.3721";  // engine build number
    std::string resourceDirectory;    // set from the files service
    char directorySeparator = '/';
    bool headless = false;  // frames stepped as fast as they compute, no visible window
};

// The profile for a --platform name; nullopt for an unknown name. Accepted names: linux, macos,
// windows, ios, ipad, android, kindle, tvos, amazontv, web, switch.
std::optional<PlatformProfile> profileForName(std::string_view name);
std::vector<std::string> platformNames();

// The process-wide profile.
PlatformProfile& platform();
void setPlatform(PlatformProfile profile);

}  // namespace engine
