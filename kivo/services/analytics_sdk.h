#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/json.h"

// The attribution SDK as Analytics sees it.
class AnalyticsSdk {
  public:
    // Hears the SDK's reports, e.g. {name "analyticsRequest", phase "init", userID}.
    using Listener = std::function<void(const Json& event)>;

    virtual ~AnalyticsSdk() = default;
    // options: appID, devKey, enableDebugLogging, hasUserConsent.
    virtual void init(const Json& options, Listener listener) = 0;
    virtual std::string getUserID() = 0;
    virtual void logEvent(std::string_view name, const Json& parameters) = 0;
};
