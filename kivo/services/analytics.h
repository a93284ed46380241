#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/core/subsystem.h"
#include "kivo/services/analytics_sdk.h"

// Attribution analytics: reads game/config/analytics.cfg and starts the attribution SDK in
// postInit when "appsflyer.enabled" is on. Our SDK loads only with an address ("appsflyer.url")
// and the player's consent ("appsflyer.hasUserConsent"); without it the class stays inert.
class Analytics : public Subsystem {
  public:
    // Gives the SDK for the "appsflyer" record, or nothing when it cannot be had.
    using SdkLoader = std::function<std::unique_ptr<AnalyticsSdk>(const Json& appsflyer)>;

    Analytics();
    ~Analytics() override;

    void postInit() override;
    void update(double) override {}
    void destroy() override;

    // Logs the event with the SDK, its parameters stamped with the SDK's user id.
    void logEvent(std::string_view name, Json parameters = Json::object());

    const Json& config() const { return _config; }
    const Json& userIDs() const { return _userIDs; }
    bool hasSdk() const { return _sdk != nullptr; }

    // Tests install fakes; an empty loader restores ours.
    static void setSdkLoader(SdkLoader loader);

  private:
    Json _config;
    Json _userIDs = Json::object();
    std::unique_ptr<AnalyticsSdk> _sdk;
    engine::ListenerId _listener = 0;
    // Reports that arrive after the class has gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
