#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"

// The one place where the core meets what has not been built yet: the cloud,
// Steam and promotion services, and the phone-only platform switches (no such thing on Linux,
// so they are only recorded). The clipboard is the engine's. Tests install their own with
// setSeams.
class Seams {
  public:
    using TextCallback = std::function<void(const std::string& reply)>;
    using RecordCallback = std::function<void(const Json& record)>;

    virtual ~Seams() = default;

    // Library start-up: each keeps its options.
    virtual void initClipboard(const Json& options) { _clipboard = options; }
    virtual void initSteam(const Json& options) { _steam = options; }
    virtual void initCloud(const Json& options) { _cloud = options; }
    virtual void initPromo(const Json& options) { _promo = options; }
    virtual void updatePromo(double) {}

    // false (one line) when there is no clipboard to use.
    virtual bool setClipboardText(std::string_view text);
    virtual std::string clipboardText() const;

    // Calls back with the reply text (the save's id); a failed request calls back with "".
    virtual void cloudUpload(const Json& record, TextCallback callback);
    // Calls back with the decoded record, or null when nothing decodes.
    virtual void cloudDownload(std::string_view id, RecordCallback callback);

    virtual void setMultitouch(bool on) { _multitouch = on; }
    virtual void setStatusBarHidden(bool hidden) { _statusBarHidden = hidden; }
    bool multitouch() const { return _multitouch; }
    bool statusBarHidden() const { return _statusBarHidden; }

    const Json& cloudOptions() const { return _cloud; }
    const Json& promoOptions() const { return _promo; }

  private:
    Json _clipboard = Json::object();
    Json _steam = Json::object();
    Json _cloud = Json::object();
    Json _promo = Json::object();
    bool _multitouch = false;
    bool _statusBarHidden = false;
};

Seams& seams();
void setSeams(std::unique_ptr<Seams> replacement);
