/*
 * Checks when Analytics starts an attribution SDK, what it hands over and how events are stamped
 * with a user id. The tests write a configuration, choose an SDK through the static loader,
 * construct Analytics and then call postInit(), in that order. Most use RecordingSdk, which writes
 * its calls into the fixture's SdkLog; the last uses the built-in SDK against a local HTTP server.
 * The SDK's listener reports initialisation, after which the user id is kept instead of being
 * asked for again.
 */
#include "kivo/services/analytics.h"

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/net/http.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using testing_support::HttpServer;
using testing_support::stepUntil;

// Kept outside the SDK because Analytics receives that object through a unique_ptr. The fixture
// can then read what was recorded without reaching into it.
struct SdkLog {
    Json initOptions;
    std::vector<std::pair<std::string, Json>> events;
    int userIdAsked = 0;
    AnalyticsSdk::Listener listener;
};

class RecordingSdk : public AnalyticsSdk {
  public:
    explicit RecordingSdk(SdkLog& log) : _log(log) {}
    void init(const Json& options, Listener listener) override {
        _log.initOptions = options;
        // The listener is stored and not called, so a test decides when initialisation is reported
        // and can look at the time before it.
        _log.listener = std::move(listener);
    }
    std::string getUserID() override {
        // Counting the requests is what lets a test tell a remembered id from one asked for again.
        ++_log.userIdAsked;
        return "sdk-user";
    }
    void logEvent(std::string_view name, const Json& parameters) override {
        _log.events.emplace_back(std::string(name), parameters);
    }

  private:
    SdkLog& _log;
};

class AttributionAnalytics : public ::testing::Test {
  protected:
    // The loader is static and the recording one captures the fixture, so it must not outlive the
    // test.
    void TearDown() override { Analytics::setSdkLoader(nullptr); }

    // Points the resources at a folder holding only this analytics.cfg.
    void useConfig(const Json& appsflyer) {
        // Has to run before Analytics is constructed, since config() already answers before
        // postInit(). The other directories keep their values; only the resource folder is
        // redirected.
        const files::Path resources = dirs.root() / "resources";
        files::makeDirectories(resources / "game" / "config");
        files::writeAtomic(resources / "game" / "config" / "analytics.cfg",
                           Json{{"appsflyer", appsflyer}}.dump());
        auto d = files::directories();
        d.resource = resources;
        files::configure(d);
    }
    void useRecordingSdk() {
        Analytics::setSdkLoader([this](const Json&) { return std::make_unique<RecordingSdk>(log); });
    }

    testing_support::TempDirs dirs;
    SdkLog log;
    // The base configuration, with everything needed to start except a url. Tests that need
    // another case change a copy.
    const Json on = {{"enabled", true},
                     {"appID", "id123"},
                     {"devKey", "secret-key"},
                     {"enableDebugLogging", false},
                     {"hasUserConsent", true}};
};

TEST_F(AttributionAnalytics, TheShippedConfigurationLoadsNothing) {
    useRecordingSdk();
    Analytics analytics;
    // The setting is checked as well as the outcome, so the test cannot pass merely because the
    // recording loader was not consulted.
    EXPECT_EQ(analytics.config()["appsflyer"]["enabled"], false);
    analytics.postInit();
    EXPECT_FALSE(analytics.hasSdk());
    analytics.logEvent("levelComplete");
    EXPECT_TRUE(log.events.empty());
    // A default Json is null, so this shows that init() was never called.
    EXPECT_TRUE(log.initOptions.is_null());
}

TEST_F(AttributionAnalytics, WhenOnTheSdkStartsWithTheFourValuesAndStampsEvents) {
    useConfig(on);
    useRecordingSdk();
    Analytics analytics;
    analytics.postInit();
    ASSERT_TRUE(analytics.hasSdk());
    // The enabled switch is left out: it decides whether the SDK is loaded and is not passed on to
    // it.
    EXPECT_EQ(log.initOptions, (Json{{"appID", "id123"},
                                     {"devKey", "secret-key"},
                                     {"enableDebugLogging", false},
                                     {"hasUserConsent", true}}));
    // Before the initialisation report the id is asked of the SDK at that moment.
    analytics.logEvent("first", {{"level", 1}});
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].second, (Json{{"level", 1}, {"userID", "sdk-user"}}));
    EXPECT_EQ(log.userIdAsked, 1);

    log.listener({{"name", "analyticsRequest"}, {"phase", "init"}});
    EXPECT_EQ(analytics.userIDs()["appsflyer"], "sdk-user");
    // Read after the listener ran, because handling the report may itself ask for the id. From
    // here on the number must not move.
    const int asked = log.userIdAsked;
    analytics.logEvent("second");
    EXPECT_EQ(log.events.back().second, (Json{{"userID", "sdk-user"}}));
    EXPECT_EQ(log.userIdAsked, asked);
}

TEST_F(AttributionAnalytics, AnSdkThatCannotBeHadLeavesItInert) {
    useConfig(on);
    // The loader exists but yields no SDK, which must leave logEvent() harmless and not merely
    // hasSdk() false.
    Analytics::setSdkLoader([](const Json&) { return std::unique_ptr<AnalyticsSdk>(); });
    Analytics analytics;
    analytics.postInit();
    EXPECT_FALSE(analytics.hasSdk());
    analytics.logEvent("x");
}

// No loader is installed here, so Analytics uses its own SDK.
TEST_F(AttributionAnalytics, OurSdkPostsJsonOnlyWithAnAddressAndConsent) {
    HttpServer server;
    server.reply("/attribution", HttpServer::Reply().withBody("ok"));
    struct Case {
        const char* name;
        Json overrides;
        bool sends;
    };
    const Case cases[] = {
        {"address and consent", {{"url", server.url("/attribution")}}, true},
        {"no consent", {{"url", server.url("/attribution")}, {"hasUserConsent", false}}, false},
        {"no address", {{"url", ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json config = on;
        // update() replaces the keys it is given and keeps the rest, so a case lists just what
        // differs from the working configuration.
        config.update(c.overrides);
        useConfig(config);
        // The server keeps requests from earlier cases, so this case's own are found by counting
        // from here.
        const std::size_t before = server.requests().size();
        Analytics analytics;
        analytics.postInit();
        EXPECT_EQ(analytics.hasSdk(), c.sends);
        if (!c.sends) {
            // Nothing in flight right after postInit() means that no request was begun, so there
            // is no need to wait for one that should not come.
            EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);
            continue;
        }
        // The id appears once initialisation is reported. Waiting for it before logging keeps the
        // start report first and the event second.
        ASSERT_TRUE(stepUntil([&] { return !analytics.userIDs().empty(); }));
        analytics.logEvent("chapterDone", {{"chapter", 2}});
        ASSERT_TRUE(stepUntil([&] { return server.requests().size() == before + 2; }));
        // With none before, the start report is request 0 and the event is request 1.
        const auto start = server.requests()[before];
        const auto event = server.requests()[before + 1];
        EXPECT_EQ(start.headers.at("content-type"), "application/json");
        const Json report = Json::parse(start.body);
        EXPECT_EQ(report["type"], "start");
        EXPECT_EQ(report["appID"], "id123");
        const Json sent = Json::parse(event.body);
        EXPECT_EQ(sent["name"], "chapterDone");
        EXPECT_EQ(sent["parameters"]["chapter"], 2);
        // The same id must be in both requests, so that an event can be matched to its start.
        EXPECT_EQ(sent["parameters"]["userID"], report["userID"]);
        // The key goes in the header only.
        EXPECT_EQ(start.headers.at("authorization"), "secret-key");
        EXPECT_EQ(start.body.find("secret-key"), std::string::npos);
        EXPECT_EQ(event.body.find("secret-key"), std::string::npos);
        // Draining the client here matters to the next case, whose check for nothing in flight
        // would otherwise see this one's leftovers.
        ASSERT_TRUE(stepUntil([] { return engine::net::Http::instance().inFlight() == 0; }));
    }
}

}  // namespace
