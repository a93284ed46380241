#pragma once

#include <functional>
#include <string>

#include "engine/json.h"

namespace pockle {

// The Steam client bridge as Pockle.Steam sees it. Values and results are JSON as the client
// gives them; listeners hear the client's event records.
class SteamBridge {
  public:
    using Listener = std::function<void(const Json& event)>;

    virtual ~SteamBridge() = default;

    // The five copied fields: appId, appOwnerSteamId, userSteamId, isLoggedOn, canShowOverlay.
    virtual Json state() = 0;

    virtual Json getUserInfo(const Json& steamUserId) = 0;
    virtual Json getUserImageInfo(const std::string& avatarName, const Json& steamUserId) = 0;
    virtual void getUserStatValue(const Json& request) = 0;
    virtual Json getAchievementInfo(const std::string& name, const Json& steamUserId) = 0;
    virtual Json getAchievementImageInfo(const std::string& name) = 0;
    virtual Json getAchievementNames() = 0;
    virtual void setUserStatValues(const Json& values) = 0;
    virtual void setAchievementProgress(const std::string& name, double value, double maximum) = 0;
    virtual Json setAchievementUnlocked(const std::string& name) = 0;
    virtual void setNotificationPosition(const std::string& position) = 0;
    virtual Json newImageRect(const Json& parent, const Json& imageHandle, double width, double height) = 0;
    virtual Json newTexture(const Json& options) = 0;
    virtual Json resetUserStats() = 0;
    virtual Json resetUserProgress() = 0;
    virtual Json showUserOverlay(const Json& steamUserId, const std::string& overlayName) = 0;
    virtual Json showWebOverlay(const std::string& url) = 0;
    virtual Json showStoreOverlay(const Json& appId) = 0;
    virtual Json showGameOverlay(const std::string& overlayName) = 0;
    virtual Json requestUserProgress(const Json& steamUserId) = 0;
    // Requests carry their listener beside the record of their other arguments.
    virtual void requestSetHighScore(const Json& request, Listener listener) = 0;
    virtual void requestLeaderboardInfo(const Json& request, Listener listener) = 0;
    virtual void requestLeaderboardEntries(const Json& request, Listener listener) = 0;
    virtual void requestActivePlayerCount(Listener listener) = 0;
    // Listeners are known by the id the bridge gives them.
    virtual int addEventListener(const std::string& eventName, Listener listener) = 0;
    virtual Json removeEventListener(const std::string& eventName, int listenerId) = 0;
};

}  // namespace pockle
