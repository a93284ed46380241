/*
 * Answers questions about the machine the game runs on, mostly by comparing strings of the
 * engine's platform profile, which is fetched again for each question. The broader answers are
 * built from the narrower ones: isMobile from isIOS and isAndroid, isTV from the three television
 * checks. Steam on macOS and Windows is found by looking for its library near the resource
 * directory. Two answers need facts handed in beforehand: setSteamClientPresent for Steam on Linux
 * and setLaunchCategories for Android TV.
 */
#include "kivo/libs/device/device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string_view>

#include "engine/files/files.h"
#include "engine/platform/profile.h"

namespace pockle {
namespace {

// Compared with the profile's renderer as whole strings, case included, so each spelling needs its
// own entry, as with the Intel name with and without "(R)".
constexpr std::array<std::string_view, 11> kCaptureTroubleRenderers = {
    "Radeon RX560",
    "Intel UHD Graphics 630",
    "Intel(R) UHD Graphics 630",
    "Nvidia GeForce GTX 750 Ti",
    "Nvidia GeForce GTX 965m",
    "Nvidia GeForce GTX 1060",
    "Nvidia GeForce GTX 1650",
    "Nvidia GeForce GTX 1650 with Max-Q Design",
    "Nvidia GeForce GTX 2060",
    "Nvidia GeForce RTX 2070 SUPER",
    "GeForce RTX 2080 Ti/PCIe/SSE2",
};

const engine::PlatformProfile& profile() {
    return engine::platform();
}

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values other than EOF, which a plain char can hold.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The resource directory with its last `levels` components removed, by the platform's separator.
std::string foldersAbove(int levels) {
    const auto& p = profile();
    // A directory set in the profile wins over the one the files layer reports.
    std::string dir = p.resourceDirectory.empty()
                          ? engine::files::directory(engine::files::Base::Resource).string()
                          : p.resourceDirectory;
    const char sep = p.directorySeparator;
    while (dir.size() > 1 && dir.back() == sep) dir.pop_back();
    // With '/' and two levels, "/Apps/Game.app/Contents/Resources" becomes "/Apps/Game.app". When
    // the separators run out the result is empty, which isSteam takes as a no.
    for (int i = 0; i < levels; ++i) {
        auto at = dir.rfind(sep);
        if (at == std::string::npos) return {};
        dir.erase(at);
    }
    return dir;
}

// Opening the file tests both that it exists and that this process may read it.
bool canRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

}  // namespace

DeviceLibrary& DeviceLibrary::instance() {
    static DeviceLibrary library;
    return library;
}

void DeviceLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
}

std::string DeviceLibrary::getPlatform() const {
    return profile().platform;
}
std::string DeviceLibrary::getEnvironment() const {
    return profile().environment;
}
std::string DeviceLibrary::getArchitecture() const {
    return profile().architecture;
}
std::string DeviceLibrary::getModel() const {
    return profile().model;
}
std::string DeviceLibrary::getTargetStore() const {
    return profile().targetStore;
}

// Off Android there is no value, whatever the profile's apiLevel holds.
std::optional<int> DeviceLibrary::getAPILevel() const {
    if (!isAndroid()) return std::nullopt;
    return profile().apiLevel;
}

bool DeviceLibrary::isReal() const {
    return profile().environment == "device";
}
bool DeviceLibrary::isSimulator() const {
    return profile().environment == "simulator";
}
bool DeviceLibrary::isWeb() const {
    return profile().platform == "html5" || profile().environment == "browser";
}
bool DeviceLibrary::isIOS() const {
    return profile().platform == "ios";
}
bool DeviceLibrary::isOSX() const {
    return profile().platform == "macos";
}
bool DeviceLibrary::isWindows() const {
    return profile().platform == "win32";
}
bool DeviceLibrary::isLinux() const {
    return profile().platform == "linux";
}
// This platform name is matched in any case, so "Android" and "android" both count; the other
// platform checks are exact.
bool DeviceLibrary::isAndroid() const {
    return lower(profile().platform) == "android";
}
bool DeviceLibrary::isNintendoSwitch() const {
    return profile().platform == "nx64";
}
bool DeviceLibrary::isMobile() const {
    return isIOS() || isAndroid();
}

// The model "Desktop" is enough on any platform, so this is not simply the opposite of isMobile.
bool DeviceLibrary::isDesktop() const {
    return profile().model == "Desktop" || isOSX() || isWindows() || isLinux();
}

bool DeviceLibrary::isIPad() const {
    return profile().model == "iPad";
}

// Any model starting with "KF" counts, for example "KFTT"; the two full names are listed because
// that prefix does not cover them.
bool DeviceLibrary::isKindle() const {
    const std::string& m = profile().model;
    return m == "Kindle Fire" || m == "WFJWI" || m.starts_with("KF");
}

bool DeviceLibrary::isAppleTV() const {
    return profile().platform == "tvos";
}
bool DeviceLibrary::isAmazonTV() const {
    return profile().model == "AFTB";
}

// The first answer, false included, is kept until setLaunchCategories clears it. Without
// categories, or when the environment is not "device", the answer is false.
bool DeviceLibrary::isAndroidTV() {
    if (_androidTV) return *_androidTV;
    bool tv = false;
    if (isReal() && _launchCategories) {
        tv = std::find(_launchCategories->begin(), _launchCategories->end(),
                       "android.intent.category.LEANBACK_LAUNCHER") != _launchCategories->end();
    }
    _androidTV = tv;
    return tv;
}

void DeviceLibrary::setLaunchCategories(std::vector<std::string> categories) {
    _launchCategories = std::move(categories);
    _androidTV.reset();
}

std::optional<bool> DeviceLibrary::isTV() {
    if (isAppleTV() || isAmazonTV() || isAndroidTV()) return true;
    return std::nullopt;
}

// The library is looked for two folders above the resource directory on macOS and one above on
// Windows: "C:\Game\Resources" leads to "C:\Game\steam_api.dll".
bool DeviceLibrary::isSteam() const {
    const char sep = profile().directorySeparator;
    if (isOSX()) {
        std::string above = foldersAbove(2);
        return !above.empty() && canRead(above + sep + "Plugins" + sep + "libsteam_api.dylib");
    }
    if (isWindows()) {
        std::string above = foldersAbove(1);
        return !above.empty() && canRead(above + sep + "steam_api.dll");
    }
    if (isLinux()) return _steamClientPresent;
    return false;
}

// Linux reports "x86_64" too; only macOS (real or emulated) means these are its architectures.
bool DeviceLibrary::architectureIsOSX() const {
    if (!isOSX()) return false;
    const std::string& a = profile().architecture;
    return a == "i386" || a == "x86_64" || a == "ppc" || a == "ppc64";
}

// There is no platform check here, so the name alone decides; "x86_64" is not among these names.
bool DeviceLibrary::architectureIsWindows() const {
    const std::string& a = profile().architecture;
    return a == "x86" || a == "x64" || a == "IA64" || a == "ARM";
}

std::optional<bool> DeviceLibrary::willGPUHaveIssuesWithCaptures() const {
    const std::string& r = profile().renderer;
    for (auto entry : kCaptureTroubleRenderers)
        if (r == entry) return true;
    return std::nullopt;
}

}  // namespace pockle
