#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace pockle {

// Where the game runs. Every answer is worked out afresh from engine::platform() on each call,
// so switching the profile (--platform, tests) changes the answers at once.
class DeviceLibrary {
  public:
    static DeviceLibrary& instance();

    void init(const Json& options = Json::object());
    void destroy() {}

    std::string getPlatform() const;
    std::string getEnvironment() const;
    std::string getArchitecture() const;
    std::string getModel() const;
    std::string getTargetStore() const;
    std::optional<int> getAPILevel() const;

    bool isReal() const;
    bool isSimulator() const;
    bool isWeb() const;
    bool isIOS() const;
    bool isOSX() const;
    bool isWindows() const;
    bool isLinux() const;
    bool isAndroid() const;
    bool isNintendoSwitch() const;
    bool isConsole() const { return isNintendoSwitch(); }
    bool isMobile() const;
    bool isDesktop() const;
    bool isIPad() const;
    bool isKindle() const;
    bool isAppleTV() const;
    bool isAmazonTV() const;
    bool isAndroidTV();
    // true or no value: callers treat no value as false.
    std::optional<bool> isTV();
    bool isSteam() const;
    bool architectureIsOSX() const;
    bool architectureIsWindows() const;
    // true or no value.
    std::optional<bool> willGPUHaveIssuesWithCaptures() const;

    // The Steam layer tells whether the client is there; on Linux nothing else says so.
    void setSteamClientPresent(bool present) { _steamClientPresent = present; }
    // The launch intent's categories (Android). Nothing supplies them yet; setting them clears
    // the cached Android TV answer.
    void setLaunchCategories(std::vector<std::string> categories);

    const Json& options() const { return _options; }

  private:
    Json _options = Json::object();
    bool _steamClientPresent = false;
    std::optional<std::vector<std::string>> _launchCategories;
    std::optional<bool> _androidTV;
};

}  // namespace pockle
