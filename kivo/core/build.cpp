/*
 * Tells the rest of the game which build is running, from a config record read once at
 * construction. Version and build number fall back to another source when the record has no text
 * for them; the stage has no fallback. The image suffix methods ask the display and the device at
 * each call instead.
 */
#include "kivo/core/build.h"

#include <ctime>
#include <string>

#include "engine/display/display.h"
#include "engine/platform/profile.h"
#include "kivo/core/config.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"

Build::Build() : _config(readGameConfig("build")) {}

std::string Build::versionNumber() const {
    std::string v = configText(_config, "version");
    if (!v.empty()) return v;
    v = engine::platform().appVersion;
    return v.empty() ? "0.0.1" : v;
}

std::string Build::buildNumber() const {
    std::string b = configText(_config, "build");
    if (!b.empty()) return b;
    // The fallback follows the clock, so calls in different minutes differ: at 14:05 the text ends
    // in ".1405".
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y.%m.%d.%H%M", &local);
    return text;
}

std::string Build::buildStage() const {
    return configText(_config, "stage");
}

int Build::maxImageSuffix() const {
    std::string suffix = engine::display::Display::current().imageSuffix();
    if (suffix.empty()) suffix = "@4x";
    std::string digits;
    for (char c : suffix)
        if (c != '@' && c != 'x') digits += c;
    int n = 4;
    try {
        n = std::stoi(digits);
    } catch (...) {
        n = 4;
    }
    // Runs after the parse so that the fallback 4 is lowered too: an empty suffix gives 2 on
    // Android.
    if (n == 4 && (Pockle.Device.isAndroid() || Pockle.Device.isWeb())) n = 2;
    return n;
}

std::string Build::maxImageSuffixText() const {
    return "@" + std::to_string(maxImageSuffix()) + "x";
}
