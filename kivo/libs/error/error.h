#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

namespace pockle {

// Catches the errors no code handled and reports each three ways: a JSON record file
// "<seconds>.error" in the documents directory, a POST of that record to the error service, and a
// block appended to the log "pockle.pockleError". Records the service has not stored ("1") are
// sent again at every start.
//
// In C++ the unhandled errors are exceptions escaping a frame's work (runGuarded), the platform's
// "unhandledError" event, exceptions reaching std::terminate and fatal signals; the last two end
// the process after their record is written.
class ErrorLibrary {
  public:
    // Given the platform's error event ({message, stackTrace}); gives extra record fields or nothing.
    using Callback = std::function<std::optional<Json>(const Json& event)>;
    // Called with the record and the event for each error, before anything is written.
    using Listener = std::function<void(const Json& record, const Json& event)>;

    static ErrorLibrary& instance();

    // Options: apiUrl (address of the error service; none means nothing is sent),
    // disableFileWriting (no record file, no upload, no log block). The callback is the onError
    // option.
    void init(const Json& options = Json::object(), Callback onError = nullptr);
    // Stops listening for unhandled errors and lets fatal signals take their default course.
    void destroy();

    void setAPIUrl(std::string_view url) { _apiUrl = url; }
    const std::string& getAPIUrl() const { return _apiUrl; }
    void setCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getCallback() const { return _callback; }
    void addEventListener(Listener listener) { _listeners.push_back(std::move(listener)); }

    // Handles one error: prints "Error: " and its message's first line, then records it; always
    // true (the error is handled).
    bool unhandledError(const Json& event);
    // Unless file writing is off: a line feed and the text appended to the log.
    void log(std::string_view text);

    // The frame loop runs each frame's work through here: an exception escaping `work` is
    // recorded as an unhandled error and false is given, so the next frame can go on.
    bool runGuarded(const std::function<void()>& work);

    // The error event for the exception being handled (call inside a catch block): message with
    // the exception's type, stack trace of the catching thread.
    static Json eventForCurrentException();

    // The record for an event, extra fields of the callback included.
    Json buildRecord(const Json& event) const;
    static std::string logBlock(const Json& record);

    static constexpr const char* kLogName = "pockle.pockleError";
    static constexpr const char* kRecordExtension = ".error";

  private:
    // The record without the callback's fields.
    static Json baseRecord(const Json& event);
    engine::files::Path recordPathFor(std::int64_t seconds) const;
    void send(const engine::files::Path& record);
    void sendPending();
    void refreshCrashGuard();
    bool fileWritingDisabled() const;

    Json _options = Json::object();
    std::string _apiUrl;
    Callback _callback;
    std::vector<Listener> _listeners;
    std::optional<engine::ListenerId> _platformListener;
    bool _handling = false;
};

}  // namespace pockle
