/*
 * Puts one object between game code and the Steam client: callers pick names from the constant
 * tables, and their calls go on to the bridge held in _bridge. Answers come back in two ways,
 * either directly as an optional Json or later through a Listener handed in with the request. The
 * loader supplies the bridge, so setLoader has to come before the first init.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json.h"
#include "kivo/libs/steam/steam_bridge.h"

namespace pockle {

// The library's constant tables.
struct SteamAvatar {
    // The bridge is asked for an image by this name alone; its call takes no size.
    const char* name;
    int size;
};
struct SteamAvatarTypes {
    SteamAvatar Small{"smallAvatar", 32};
    SteamAvatar Medium{"mediumAvatar", 64};
    SteamAvatar Large{"largeAvatar", 184};
};
// The pointers refer to string literals, so they stay valid for the whole program; compare them by
// content, not by address.
struct SteamStatTypes {
    const char* Int = "int";
    const char* Float = "float";
    const char* AverageRate = "averageRate";
};
struct SteamNotificationPositions {
    const char* TopLeft = "topLeft";
    const char* TopRight = "topRight";
    const char* BottomLeft = "bottomLeft";
    const char* BottomRight = "bottomRight";
};
struct SteamPlayerScopes {
    const char* Global = "Global";
    const char* GlobalAroundUser = "GlobalAroundUser";
    const char* FriendsOnly = "FriendsOnly";
};

// Pockle.Steam: a thin layer over the Steam client bridge. Every operation passes its arguments
// on and does nothing (no result) without a bridge. No bridge exists in this build: the loader
// finds none unless one is installed (tests install recording fakes).
class SteamLibrary {
  public:
    using Listener = SteamBridge::Listener;
    using Loader = std::function<std::unique_ptr<SteamBridge>()>;

    using Avatar = SteamAvatar;
    // A static constexpr member is implicitly inline and needs no definition in a source file; the
    // member defaults supply the values, so {} is enough.
    static constexpr SteamAvatarTypes AvatarType{};
    static constexpr SteamStatTypes StatType{};
    static constexpr SteamNotificationPositions NotificationPosition{};
    static constexpr SteamPlayerScopes PlayerScope{};

    static SteamLibrary& instance();

    // The bridge is looked for at the first init, never on the console or Android.
    static void setLoader(Loader loader);
    bool hasBridge() const { return _bridge != nullptr; }

    void init(const Json& options = Json::object());
    void update(double delta);

    // The copied fields (unset without a bridge).
    Json appId, appOwnerSteamId, userSteamId, isLoggedOn, canShowOverlay;

    // An empty optional means there was no bridge to ask; a Json null inside a filled one is the
    // client's own answer.
    std::optional<Json> getUserInfo(const Json& steamUserId);
    std::optional<Json> getUserImageInfo(const Avatar& avatarType, const Json& steamUserId);
    void getUserStatValue(const std::string& name, const std::string& type, const Json& steamUserId);
    std::optional<Json> getAchievementInfo(const std::string& name, const Json& steamUserId);
    std::optional<Json> getAchievementImageInfo(const std::string& name);
    std::optional<Json> getAchievementNames();
    void getAchievementProgress(const std::string&) {}
    void setUserStatValues(const Json& values);
    void setAchievementProgress(const std::string& name, double value, double maximum);
    std::optional<Json> setAchievementUnlocked(const std::string& name);
    void setNotificationPosition(const std::string& position);
    std::optional<Json> newImageRect(const Json& parent, const Json& imageInfo, double width, double height);
    std::optional<Json> newTexture(const Json& options);
    std::optional<Json> resetUserStats();
    std::optional<Json> resetUserProgress();
    std::optional<Json> showUserOverlay(const Json& steamUserId, const std::string& overlayName);
    std::optional<Json> showWebOverlay(const std::string& url);
    std::optional<Json> showStoreOverlay(const Json& appId);
    std::optional<Json> showGameOverlay(const std::string& overlayName);
    std::optional<Json> requestUserProgress(const Json& steamUserId);
    void requestSetHighScore(const std::string& leaderboard, double value, Listener listener);
    void requestLeaderboardInfo(const std::string& leaderboard, Listener listener);
    void requestLeaderboardEntries(const std::string& leaderboard, int first, int last,
                                   const std::string& playerScope, Listener listener);
    void requestActivePlayerCount(Listener listener);
    // Keep the id, since removeEventListener needs it together with the event name. It is empty
    // without a bridge, so test it before use.
    std::optional<int> addEventListener(const std::string& eventName, Listener listener);
    std::optional<Json> removeEventListener(const std::string& eventName, int listenerId);

    const Json& options() const { return _options; }
    void destroy() {}

  private:
    void copyFields();

    Json _options = Json::object();
    // The loader's unique_ptr converts to this type; copies of the library object share the one
    // bridge.
    std::shared_ptr<SteamBridge> _bridge;
    // A null _bridge can mean not looked for yet or none found; this flag tells the two apart.
    bool _looked = false;
};

}  // namespace pockle
