#pragma once

#include <string>

#include "kivo/services/analytics_sdk.h"

// Our attribution SDK: posts a start report and each event as JSON to one configured address.
// The developer key travels only in a request header, never in a body or a printed line.
class AnalyticsHttpSdk : public AnalyticsSdk {
  public:
    explicit AnalyticsHttpSdk(std::string url);

    void init(const Json& options, Listener listener) override;
    std::string getUserID() override { return _userID; }
    void logEvent(std::string_view name, const Json& parameters) override;

  private:
    void post(const Json& body, std::function<void(bool ok)> done = nullptr);

    std::string _url;
    Json _options = Json::object();
    std::string _userID;
};
