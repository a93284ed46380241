/*
 * Passes calls on to a bridge object that an installed loader supplies, and mirrors the bridge's
 * state in public fields. setLoader has to come before the first init, which looks for the bridge
 * once; update then refreshes the fields. Without a bridge, methods with a result return nullopt,
 * the others do nothing, and the fields are left alone, so callers need no platform check of their
 * own.
 */
#include "kivo/libs/steam/steam.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/profile.h"

namespace pockle {

namespace {

// Built on first use, so a loader can be set even while other static objects are still being
// constructed.
SteamLibrary::Loader& loader() {
    static SteamLibrary::Loader l;
    return l;
}

bool bridgeAllowed() {
    std::string p = engine::platform().platform;
    // Works on a copy in lower case, so "Android" is matched as well. The unsigned char parameter
    // matters because tolower is undefined for negative values other than EOF.
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
    return p != "nx64" && p != "android";
}

}  // namespace

SteamLibrary& SteamLibrary::instance() {
    static SteamLibrary library;
    return library;
}

void SteamLibrary::setLoader(Loader l) {
    // After the first init a new loader is stored but no longer asked.
    loader() = std::move(l);
}

void SteamLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
    if (!_looked) {
        // Set before the attempt, so a loader that is missing, not allowed or throws is not tried
        // again. Later calls of init only replace the options and refresh the fields.
        _looked = true;
        // A bridge that cannot be had is silently none.
        if (bridgeAllowed() && loader()) {
            try {
                // The first pair of brackets fetches the stored loader, the second runs it.
                _bridge = loader()();
            } catch (...) {
                _bridge.reset();
            }
        }
    }
    // Fills the fields at once, so they can be read before the first update.
    copyFields();
}

void SteamLibrary::update(double) {
    copyFields();
}

void SteamLibrary::copyFields() {
    if (!_bridge) return;
    // Taken once, so the five fields come from the same reading.
    Json s = _bridge->state();
    // Anything but a record leaves the previous values standing, whereas a key missing from a
    // record sets its field to null.
    if (!s.is_object()) return;
    auto field = [&](const char* key) { return s.contains(key) ? s[key] : Json(); };
    appId = field("appId");
    appOwnerSteamId = field("appOwnerSteamId");
    userSteamId = field("userSteamId");
    isLoggedOn = field("isLoggedOn");
    canShowOverlay = field("canShowOverlay");
}

std::optional<Json> SteamLibrary::getUserInfo(const Json& id) {
    // nullopt here means there is no bridge; with one, its answer is handed back unchanged. The
    // other methods with a result follow the same pattern.
    if (!_bridge) return std::nullopt;
    return _bridge->getUserInfo(id);
}

std::optional<Json> SteamLibrary::getUserImageInfo(const Avatar& type, const Json& id) {
    if (!_bridge) return std::nullopt;
    // Only the name of the avatar type crosses to the bridge.
    return _bridge->getUserImageInfo(type.name, id);
}

void SteamLibrary::getUserStatValue(const std::string& name, const std::string& type, const Json& id) {
    // The bridge takes one record here, so these key names are part of the agreement with it. With
    // no result, a caller cannot tell that the request was dropped.
    if (_bridge) _bridge->getUserStatValue({{"statName", name}, {"type", type}, {"userSteamId", id}});
}

std::optional<Json> SteamLibrary::getAchievementInfo(const std::string& name, const Json& id) {
    if (!_bridge) return std::nullopt;
    return _bridge->getAchievementInfo(name, id);
}

std::optional<Json> SteamLibrary::getAchievementImageInfo(const std::string& name) {
    if (!_bridge) return std::nullopt;
    return _bridge->getAchievementImageInfo(name);
}

std::optional<Json> SteamLibrary::getAchievementNames() {
    if (!_bridge) return std::nullopt;
    return _bridge->getAchievementNames();
}

void SteamLibrary::setUserStatValues(const Json& values) {
    if (_bridge) _bridge->setUserStatValues(values);
}

void SteamLibrary::setAchievementProgress(const std::string& name, double value, double maximum) {
    // value and maximum go through as given; no range or order is checked here.
    if (_bridge) _bridge->setAchievementProgress(name, value, maximum);
}

std::optional<Json> SteamLibrary::setAchievementUnlocked(const std::string& name) {
    if (!_bridge) return std::nullopt;
    return _bridge->setAchievementUnlocked(name);
}

void SteamLibrary::setNotificationPosition(const std::string& position) {
    if (_bridge) _bridge->setNotificationPosition(position);
}

std::optional<Json> SteamLibrary::newImageRect(const Json& parent, const Json& imageInfo, double width,
                                               double height) {
    if (!_bridge) return std::nullopt;
    // The key is tested first because reading a missing key from a constant record is not allowed.
    // Without a handle the call is still made, with null in its place.
    Json handle =
        imageInfo.is_object() && imageInfo.contains("imageHandle") ? imageInfo["imageHandle"] : Json();
    return _bridge->newImageRect(parent, handle, width, height);
}

std::optional<Json> SteamLibrary::newTexture(const Json& options) {
    if (!_bridge) return std::nullopt;
    return _bridge->newTexture(options);
}

std::optional<Json> SteamLibrary::resetUserStats() {
    if (!_bridge) return std::nullopt;
    return _bridge->resetUserStats();
}

std::optional<Json> SteamLibrary::resetUserProgress() {
    if (!_bridge) return std::nullopt;
    return _bridge->resetUserProgress();
}

std::optional<Json> SteamLibrary::showUserOverlay(const Json& id, const std::string& overlayName) {
    if (!_bridge) return std::nullopt;
    return _bridge->showUserOverlay(id, overlayName);
}

std::optional<Json> SteamLibrary::showWebOverlay(const std::string& url) {
    if (!_bridge) return std::nullopt;
    return _bridge->showWebOverlay(url);
}

std::optional<Json> SteamLibrary::showStoreOverlay(const Json& id) {
    if (!_bridge) return std::nullopt;
    return _bridge->showStoreOverlay(id);
}

std::optional<Json> SteamLibrary::showGameOverlay(const std::string& overlayName) {
    if (!_bridge) return std::nullopt;
    return _bridge->showGameOverlay(overlayName);
}

std::optional<Json> SteamLibrary::requestUserProgress(const Json& id) {
    if (!_bridge) return std::nullopt;
    return _bridge->requestUserProgress(id);
}

void SteamLibrary::requestSetHighScore(const std::string& leaderboard, double value, Listener listener) {
    // Without a bridge the listener is dropped without being called, here and in the other request
    // methods that take one, so no caller should wait on it alone.
    if (_bridge)
        _bridge->requestSetHighScore({{"leaderboardName", leaderboard}, {"value", value}},
                                     std::move(listener));
}

void SteamLibrary::requestLeaderboardInfo(const std::string& leaderboard, Listener listener) {
    if (_bridge) _bridge->requestLeaderboardInfo({{"leaderboardName", leaderboard}}, std::move(listener));
}

void SteamLibrary::requestLeaderboardEntries(const std::string& leaderboard, int first, int last,
                                             const std::string& playerScope, Listener listener) {
    if (_bridge)
        _bridge->requestLeaderboardEntries({{"leaderboardName", leaderboard},
                                            {"startIndex", first},
                                            {"endIndex", last},
                                            {"playerScope", playerScope}},
                                           std::move(listener));
}

void SteamLibrary::requestActivePlayerCount(Listener listener) {
    if (_bridge) _bridge->requestActivePlayerCount(std::move(listener));
}

std::optional<int> SteamLibrary::addEventListener(const std::string& eventName, Listener listener) {
    if (!_bridge) return std::nullopt;
    // The number returned is what removeEventListener needs later, together with the same event
    // name, so the caller has to keep it. nullopt means nothing was registered.
    return _bridge->addEventListener(eventName, std::move(listener));
}

std::optional<Json> SteamLibrary::removeEventListener(const std::string& eventName, int listenerId) {
    if (!_bridge) return std::nullopt;
    return _bridge->removeEventListener(eventName, listenerId);
}

}  // namespace pockle
