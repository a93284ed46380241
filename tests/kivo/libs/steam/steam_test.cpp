/*
 * Drives the Steam library against a fake bridge that writes down what reaches it, then compares
 * the recorded calls and the returned values with what went in. The fake comes from a loader
 * handed to SteamLibrary, so the platform and the loader are set before init. One helper runs the
 * same list of operations with and without a bridge: with one, results and arguments must arrive,
 * and without one, results must be empty and the record must stay blank. The library under test is
 * the shared Pockle.Steam, whose state outlives a single test.
 */
#include "kivo/libs/steam/steam.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/platform/profile.h"
#include "kivo/libs/pockle.h"

namespace {

using pockle::SteamBridge;
using pockle::SteamLibrary;

// One recorded bridge call. The arguments are a JSON array in parameter order, so a call that
// takes none holds [] rather than null.
struct Call {
    std::string name;
    Json args;
};

// Stands in for the real bridge. Operations go through note(), which stores the call and makes up
// a result naming the method, so a test can tell which method a returned value came from.
class RecordingBridge : public SteamBridge {
  public:
    explicit RecordingBridge(std::vector<Call>& calls) : _calls(calls) {}

    // Not recorded, so polling by init and update does not disturb the call count. The user id
    // carries a counter that grows with each poll: "user1" after the first, "user2" after the
    // second, which shows whether the library read the state again.
    Json state() override {
        return {{"appId", 4242},
                {"appOwnerSteamId", "owner"},
                {"userSteamId", "user" + std::to_string(++_polls)},
                {"isLoggedOn", true},
                {"canShowOverlay", false}};
    }
    Json getUserInfo(const Json& id) override { return note("getUserInfo", {id}); }
    Json getUserImageInfo(const std::string& avatar, const Json& id) override {
        return note("getUserImageInfo", {avatar, id});
    }
    void getUserStatValue(const Json& request) override { note("getUserStatValue", {request}); }
    Json getAchievementInfo(const std::string& name, const Json& id) override {
        return note("getAchievementInfo", {name, id});
    }
    Json getAchievementImageInfo(const std::string& name) override {
        return note("getAchievementImageInfo", {name});
    }
    Json getAchievementNames() override { return note("getAchievementNames", {}); }
    void setUserStatValues(const Json& values) override { note("setUserStatValues", {values}); }
    void setAchievementProgress(const std::string& name, double value, double maximum) override {
        note("setAchievementProgress", {name, value, maximum});
    }
    Json setAchievementUnlocked(const std::string& name) override {
        return note("setAchievementUnlocked", {name});
    }
    void setNotificationPosition(const std::string& position) override {
        note("setNotificationPosition", {position});
    }
    Json newImageRect(const Json& parent, const Json& handle, double w, double h) override {
        return note("newImageRect", {parent, handle, w, h});
    }
    Json newTexture(const Json& options) override { return note("newTexture", {options}); }
    Json resetUserStats() override { return note("resetUserStats", {}); }
    Json resetUserProgress() override { return note("resetUserProgress", {}); }
    Json showUserOverlay(const Json& id, const std::string& overlay) override {
        return note("showUserOverlay", {id, overlay});
    }
    Json showWebOverlay(const std::string& url) override { return note("showWebOverlay", {url}); }
    Json showStoreOverlay(const Json& appId) override { return note("showStoreOverlay", {appId}); }
    Json showGameOverlay(const std::string& overlay) override { return note("showGameOverlay", {overlay}); }
    Json requestUserProgress(const Json& id) override { return note("requestUserProgress", {id}); }
    // Answers before returning, so a caller can check right after the request whether its listener
    // was reached. The other request methods here drop their listener.
    void requestSetHighScore(const Json& request, Listener listener) override {
        note("requestSetHighScore", {request});
        if (listener) listener({{"isError", false}});
    }
    void requestLeaderboardInfo(const Json& request, Listener) override {
        note("requestLeaderboardInfo", {request});
    }
    void requestLeaderboardEntries(const Json& request, Listener) override {
        note("requestLeaderboardEntries", {request});
    }
    void requestActivePlayerCount(Listener) override { note("requestActivePlayerCount", {}); }
    int addEventListener(const std::string& name, Listener) override {
        note("addEventListener", {name});
        // A fixed id, recognisable in the result and equal to the one callEverything later passes
        // to removeEventListener.
        return 7;
    }
    Json removeEventListener(const std::string& name, int id) override {
        return note("removeEventListener", {name, id});
    }

  private:
    // A list, never a braced Json: g++ and clang read a one-element {x} differently (an array
    // of x, or x itself).
    Json note(const std::string& name, std::initializer_list<Json> args) {
        // Starting from an explicit array keeps the shape the same for any number of arguments:
        // none gives [], and a single "u1" gives ["u1"].
        Json list = Json::array();
        for (const auto& arg : args) list.push_back(arg);
        _calls.push_back({name, std::move(list)});
        return "result of " + name;
    }
    // Owned by the fixture, so the bridge must not be called once the fixture is gone.
    std::vector<Call>& _calls;
    int _polls = 0;
};

class SteamBridgeUse : public ::testing::Test {
  protected:
    // The loader captures this fixture and builds a new recorder each time it is called; the
    // recorders share the one calls list.
    void install() {
        SteamLibrary::setLoader([this] { return std::make_unique<RecordingBridge>(calls); });
    }
    // Every operation once, with the result each gave (null for no result).
    std::vector<std::optional<Json>> callEverything() {
        SteamLibrary& s = Pockle.Steam;
        // Holds entries just for operations that return something, so an index here is not the
        // position of the call: getUserStatValue adds nothing, and index 1 is getUserImageInfo.
        std::vector<std::optional<Json>> r;
        r.push_back(s.getUserInfo("u1"));
        r.push_back(s.getUserImageInfo(SteamLibrary::AvatarType.Large, "u1"));
        s.getUserStatValue("wins", SteamLibrary::StatType.Int, "u1");
        r.push_back(s.getAchievementInfo("ach", "u1"));
        r.push_back(s.getAchievementImageInfo("ach"));
        r.push_back(s.getAchievementNames());
        s.getAchievementProgress("ach");
        s.setUserStatValues(Json::array({{{"statName", "wins"}, {"value", 3}}}));
        s.setAchievementProgress("ach", 2, 5);
        r.push_back(s.setAchievementUnlocked("ach"));
        s.setNotificationPosition(SteamLibrary::NotificationPosition.BottomRight);
        r.push_back(s.newImageRect("group", {{"imageHandle", 99}}, 64, 32));
        r.push_back(s.newTexture({{"imageHandle", 99}}));
        r.push_back(s.resetUserStats());
        r.push_back(s.resetUserProgress());
        r.push_back(s.showUserOverlay("u1", "steamid"));
        r.push_back(s.showWebOverlay("https://example.org"));
        r.push_back(s.showStoreOverlay(4242));
        r.push_back(s.showGameOverlay("achievements"));
        r.push_back(s.requestUserProgress("u1"));
        bool heard = false;
        s.requestSetHighScore("board", 10, [&](const Json&) { heard = true; });
        // The recording bridge calls the listener at once, so heard is true with a bridge. Without
        // one the request must be dropped silently and heard stays false.
        EXPECT_EQ(heard, s.hasBridge());
        s.requestLeaderboardInfo("board", nullptr);
        s.requestLeaderboardEntries("board", 1, 10, SteamLibrary::PlayerScope.FriendsOnly, nullptr);
        s.requestActivePlayerCount(nullptr);
        auto id = s.addEventListener("userInfoUpdate", [](const Json&) {});
        // An id is turned into JSON so that it fits the list; no id becomes an empty entry like
        // the other missing results.
        r.push_back(id ? std::optional<Json>(*id) : std::nullopt);
        r.push_back(s.removeEventListener("userInfoUpdate", 7));
        return r;
    }
    std::vector<Call> calls;
};

TEST_F(SteamBridgeUse, EveryOperationPassesItsArgumentsToTheBridge) {
    engine::setPlatform(*engine::profileForName("linux"));
    install();
    Pockle.Steam.init({{"x", 1}});
    // An assertion that stops the test, since without a bridge the checks below would all fail for
    // the same reason.
    ASSERT_TRUE(Pockle.Steam.hasBridge());
    EXPECT_EQ(Pockle.Steam.appId, 4242);
    EXPECT_EQ(Pockle.Steam.userSteamId, "user1");
    Pockle.Steam.update(1);
    // A changed id proves that update polls the bridge again instead of keeping the values read by
    // init.
    EXPECT_EQ(Pockle.Steam.userSteamId, "user2");

    auto results = callEverything();
    for (const auto& r : results) EXPECT_TRUE(r.has_value());
    EXPECT_EQ(results[1], Json("result of getUserImageInfo"));

    std::map<std::string, Json> byName;
    // Keyed by name, a repeated call would overwrite the earlier one. The exact call count below
    // rules out extra calls going unnoticed.
    for (const auto& c : calls) byName[c.name] = c.args;
    EXPECT_EQ(calls.size(), 25u);  // getAchievementProgress calls nothing
    // Uses count because operator[] would insert an empty entry for a missing name.
    EXPECT_FALSE(byName.count("getAchievementProgress"));
    EXPECT_EQ(byName["getUserImageInfo"], Json::array({"largeAvatar", "u1"}));
    // The library packs separate parameters into one request object, so the bridge sees a single
    // argument, at index 0.
    EXPECT_EQ(byName["getUserStatValue"][0],
              (Json{{"statName", "wins"}, {"type", "int"}, {"userSteamId", "u1"}}));
    EXPECT_EQ(byName["setAchievementProgress"], Json::array({"ach", 2.0, 5.0}));
    EXPECT_EQ(byName["setNotificationPosition"], Json::array({"bottomRight"}));
    // The caller passed a table holding imageHandle 99; the bridge receives the bare handle 99.
    EXPECT_EQ(byName["newImageRect"], Json::array({"group", 99, 64.0, 32.0}));
    EXPECT_EQ(byName["requestLeaderboardEntries"][0], (Json{{"leaderboardName", "board"},
                                                            {"startIndex", 1},
                                                            {"endIndex", 10},
                                                            {"playerScope", "FriendsOnly"}}));
    EXPECT_EQ(byName["removeEventListener"], Json::array({"userInfoUpdate", 7}));
}

TEST_F(SteamBridgeUse, WithoutABridgeEveryOperationDoesNothing) {
    for (const char* profile : {"linux", "android", "switch"}) {
        SCOPED_TRACE(profile);
        engine::setPlatform(*engine::profileForName(profile));
        // A fresh library drops the bridge and the state values left by an earlier profile or
        // test.
        Pockle.Steam = SteamLibrary();
        // Android and the console never look for one, even where one could be had.
        if (std::string(profile) != "linux") install();
        Pockle.Steam.init();
        EXPECT_FALSE(Pockle.Steam.hasBridge());
        EXPECT_TRUE(Pockle.Steam.appId.is_null());
        EXPECT_TRUE(Pockle.Steam.isLoggedOn.is_null());
        // Covers both kinds of operation: those with a result must give an empty one, and the
        // check on calls below covers those without.
        for (const auto& r : callEverything()) EXPECT_FALSE(r.has_value());
        EXPECT_TRUE(calls.empty());
        // Drops the loader that captures this fixture before the next profile or test can use it.
        SteamLibrary::setLoader(nullptr);
    }
}

TEST_F(SteamBridgeUse, ABridgeThatFailsToLoadIsNone) {
    engine::setPlatform(*engine::profileForName("windows"));
    // The exception must be caught inside init; if it escaped, the test would fail before reaching
    // the check. The outcome is the same as having no bridge.
    SteamLibrary::setLoader([]() -> std::unique_ptr<SteamBridge> { throw std::runtime_error("no dll"); });
    Pockle.Steam.init();
    EXPECT_FALSE(Pockle.Steam.hasBridge());
}

}  // namespace
