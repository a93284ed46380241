/*
 * Sends a start report and then single events as JSON posts to one address, under a random user id
 * made for each object. init stores the options that every later post reads for its key and its
 * logging switch, so it has to come before logEvent. A failed request is not repeated.
 */
#include "kivo/services/analytics_http_sdk.h"

#include <random>

#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"

namespace {

std::string randomUserID() {
    std::random_device device;
    // Both bounds are included, so each draw picks one of the 16 hex digits, and 16 draws make the
    // id.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

}  // namespace

AnalyticsHttpSdk::AnalyticsHttpSdk(std::string url) : _url(std::move(url)), _userID(randomUserID()) {}

void AnalyticsHttpSdk::init(const Json& options, Listener listener) {
    _options = options.is_object() ? options : Json::object();
    const auto& p = engine::platform();
    Json report = {{"type", "start"},
                   {"appID", _options.value("appID", Json())},
                   {"userID", _userID},
                   {"platform", p.platform},
                   {"appVersion", p.appVersion}};
    // The id is copied for the callback, which therefore does not touch this object when the
    // answer arrives later.
    const std::string userID = _userID;
    post(report, [listener, userID](bool ok) {
        // The listener hears only of success; after a failed start it is not called at all.
        if (ok && listener)
            listener(Json{{"name", "analyticsRequest"}, {"phase", "init"}, {"userID", userID}});
    });
}

void AnalyticsHttpSdk::logEvent(std::string_view name, const Json& parameters) {
    post(Json{{"type", "event"}, {"name", name}, {"parameters", parameters}});
}

void AnalyticsHttpSdk::post(const Json& body, std::function<void(bool)> done) {
    engine::net::Options options;
    // The HTTP layer's own error lines are turned off, so failures are printed only with debug
    // logging on.
    options.printErrors = false;
    const Json& key = _options.value("devKey", Json());
    // An absent, empty or non-text key sends no Authorization header, and the request still goes
    // out.
    if (key.is_string() && !key.get<std::string>().empty())
        options.headers.push_back({"Authorization", key.get<std::string>()});
    const bool debug = _options.value("enableDebugLogging", false);
    // The label for the debug line is an event's own name, or "start" for the start report.
    const std::string what = body.value("type", "") == "event" ? body.value("name", "") : "start";
    engine::net::Http::instance().postJson(
        _url, body,
        [done, debug, what](const engine::net::Response& response) {
            if (debug)
                engine::print("Analytics: " + what +
                              (response.ok ? " sent" : " not sent: " + response.error));
            if (done) done(response.ok);
        },
        options);
}
