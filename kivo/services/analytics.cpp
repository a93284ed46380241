/*
 * Starts an attribution SDK from the "appsflyer" record of the game's config and passes events on
 * to it. postInit asks the installed loader, or the built-in one, for the SDK and then initialises
 * it; until that succeeds logEvent does nothing. The user id reported by a successful start is
 * kept and stamped on later events.
 */
#include "kivo/services/analytics.h"

#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/services/analytics_http_sdk.h"

namespace {

std::unique_ptr<AnalyticsSdk> loadOurSdk(const Json& appsflyer) {
    const std::string url = configText(appsflyer, "url");
    // Nothing about the player leaves the game without an address and their consent.
    if (url.empty() || !configFlag(appsflyer, "hasUserConsent")) return nullptr;
    return std::make_unique<AnalyticsHttpSdk>(url);
}

// A local static exists from its first use, so a loader can be installed before any Analytics
// object is made.
Analytics::SdkLoader& sdkLoader() {
    static Analytics::SdkLoader loader;
    return loader;
}

}  // namespace

void Analytics::setSdkLoader(SdkLoader loader) {
    sdkLoader() = std::move(loader);
}

Analytics::Analytics() : _config(readGameConfig("analytics")) {
    _listener = engine::runtime().events().addEventListener("kivo", [](const Json&) { return false; });
}

Analytics::~Analytics() {
    destroy();
}

void Analytics::postInit() {
    const Json appsflyer = _config.value("appsflyer", Json::object());
    // An SDK that is already there ends the call, so a second postInit does not start it twice.
    if (!appsflyer.is_object() || !configFlag(appsflyer, "enabled") || _sdk) return;
    try {
        _sdk = sdkLoader() ? sdkLoader()(appsflyer) : loadOurSdk(appsflyer);
    } catch (...) {
        _sdk.reset();
    }
    if (!_sdk) return;
    Json options = {{"appID", appsflyer.value("appID", Json())},
                    {"devKey", appsflyer.value("devKey", Json())},
                    {"enableDebugLogging", configFlag(appsflyer, "enableDebugLogging")},
                    {"hasUserConsent", configFlag(appsflyer, "hasUserConsent")}};
    // A weak pointer is captured because a shared one would keep the flag alive itself and the
    // check could never fail.
    std::weak_ptr<bool> alive = _alive;
    _sdk->init(options, [this, alive](const Json& event) {
        if (alive.expired()) return;
        if (event.value("name", "") == "analyticsRequest" && event.value("phase", "") == "init")
            _userIDs["appsflyer"] = _sdk ? Json(_sdk->getUserID()) : event.value("userID", Json());
    });
}

void Analytics::logEvent(std::string_view name, Json parameters) {
    if (!_sdk) return;
    if (!parameters.is_object()) parameters = Json::object();
    auto known = _userIDs.find("appsflyer");
    // Until the start report is confirmed the id is asked from the SDK directly. It overwrites any
    // "userID" given by the caller.
    parameters["userID"] = known != _userIDs.end() ? *known : Json(_sdk->getUserID());
    _sdk->logEvent(name, parameters);
}

void Analytics::destroy() {
    // Clearing the id afterwards lets destroy run again from the destructor without removing the
    // listener twice.
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = 0;
}
