#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"

// The one place where the core meets what has not been built yet: the phone-only platform
// switches (no such thing on Linux, so they are only recorded). The cloud and clipboard calls
// forward to their libraries. Tests install their own with setSeams.
class Seams {
  public:
    using TextCallback = std::function<void(const std::string& reply)>;
    using RecordCallback = std::function<void(const Json& record)>;

    virtual ~Seams() = default;

    // Forwarded to Pockle.Clipboard: true only when the text is on the clipboard.
    virtual bool setClipboardText(std::string_view text);
    virtual std::string clipboardText() const;

    // Forwarded to Pockle.Cloud. Calls back with the save id, or "" when the service did not
    // store the record (no address, no reply, an error status or a reply that is no id).
    virtual void cloudUpload(const Json& record, TextCallback callback);
    // Calls back with the decoded record, or null when nothing decodes.
    virtual void cloudDownload(std::string_view id, RecordCallback callback);

    virtual void setMultitouch(bool on) { _multitouch = on; }
    virtual void setStatusBarHidden(bool hidden) { _statusBarHidden = hidden; }
    bool multitouch() const { return _multitouch; }
    bool statusBarHidden() const { return _statusBarHidden; }

  private:
    bool _multitouch = false;
    bool _statusBarHidden = false;
};

Seams& seams();
void setSeams(std::unique_ptr<Seams> replacement);
