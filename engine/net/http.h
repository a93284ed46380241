#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"

namespace engine::net {

namespace detail {
struct Job;
}

using RequestId = std::uint64_t;

// Defaults for every request; each request may override them through Options.
constexpr long kConnectTimeoutMs = 10000;
constexpr long kTotalTimeoutMs = 30000;

// What a request ended with. Delivered on the main thread, between frames.
struct Response {
    RequestId id = 0;
    // A complete reply with a 2xx status arrived (and, for downloads, the file is in place).
    bool ok = false;
    // The HTTP status; 0 when no reply arrived (refused, timed out, malformed, bad address).
    long status = 0;
    std::string body;   // the reply text; empty for downloads
    std::string error;  // empty when ok; else why ("timed out", "HTTP 404", ...)
    files::Path file;   // downloads: where the file was written (set only when ok)
    // With Options::parseJson: the reply decoded, off the main thread (null unless ok).
    Json json;

    // No HTTP reply at all, as opposed to a reply with an error status.
    bool isNetworkError() const { return !ok && status == 0; }
};

// Running totals of one transfer. estimated is 0 while the size is unknown.
struct Progress {
    RequestId id = 0;
    std::uint64_t transferred = 0;
    std::uint64_t estimated = 0;
};

using Headers = std::vector<std::pair<std::string, std::string>>;
using Query = std::vector<std::pair<std::string, std::string>>;
using Callback = std::function<void(const Response&)>;
using ProgressCallback = std::function<void(const Progress&)>;

struct Options {
    long connectTimeoutMs = kConnectTimeoutMs;
    long timeoutMs = kTotalTimeoutMs;
    Headers headers;
    // Called on the main thread whenever the running totals change (upload totals for a POST,
    // download totals otherwise).
    ProgressCallback progress;
    // A failed request prints one "Network error: ..." line unless this is false (for callers
    // whose failures must stay silent).
    bool printErrors = true;
    // The most reply bytes taken (0: no limit); a longer reply fails as "reply too large" and a
    // download leaves no file.
    std::uint64_t maxBytes = 0;
    // The reply (a download: its file) is decoded as JSON on the worker into Response::json; a
    // reply that does not decode fails as "reply is not JSON", and a download is not kept.
    bool parseJson = false;
    // With parseJson: runs on the worker with the decoded reply and answers why it is refused
    // ("" to take it); a refused reply fails with that reason and a download is not kept. It
    // must touch nothing but its argument.
    std::function<std::string(const Json&)> check;
};

// HTTP over libcurl on one worker thread. Every call returns at once with the request's id; the
// callback runs later on the main thread through engine::runtime().post, so it never runs inside
// the worker nor in the middle of a frame's work. Every request gets exactly one callback unless
// it is cancelled first. Only http and https addresses are accepted; addresses always come from
// the caller. A GET follows up to five redirects; a POST follows none (its reply to a redirect
// is that status, not ok), so a posted record never goes on to an address nobody chose.
class Http {
  public:
    static Http& instance();

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // GET; the query pairs are escaped and appended to the url ("?" or "&" as needed).
    RequestId get(std::string_view url, const Query& query, Callback done, Options options = {});
    RequestId get(std::string_view url, Callback done, Options options = {});
    // POST with the JSON text of body, content type "application/json".
    RequestId postJson(std::string_view url, const Json& body, Callback done, Options options = {});
    // POST with a text body of the given content type.
    RequestId post(std::string_view url, std::string body, std::string_view contentType, Callback done,
                   Options options = {});
    // POST with the whole content of a file as the body. The file is read when the call is made;
    // an unreadable file fails the request (ok false, one line).
    RequestId postFile(std::string_view url, const files::Path& file, std::string_view contentType,
                       Callback done, Options options = {});
    // GET into fileName below base (Temporary or Documents). The reply is written to a temporary
    // file beside the target and renamed over it only when the transfer completed with a 2xx
    // status; a failed or cancelled download leaves the target as it was and no partial file.
    RequestId download(std::string_view url, std::string_view fileName, files::Base base, Callback done,
                       Options options = {});
    // A remote image downloaded into the temporary directory; response.file is the path to load.
    RequestId loadRemoteImage(std::string_view url, std::string_view fileName, Callback done,
                              Options options = {});

    // Forgets a request still in flight: its callback and progress are never called and a
    // download's partial file is removed. false when the id is unknown or already finished.
    bool cancel(RequestId id);

    // Requests whose callback has not run yet (main-thread view).
    std::size_t inFlight() const { return _pending.size(); }
    // Told true when the number of requests in flight goes from 0 to 1 and false when it drops
    // back to 0 (for an activity indicator). Runs on the main thread.
    void setActivityHook(std::function<void(bool active)> hook) { _activityHook = std::move(hook); }

    // Tests: every request in flight cancelled and no activity hook.
    void resetForTesting();
    bool hasActivityHook() const { return static_cast<bool>(_activityHook); }

    // Stops the worker, abandoning transfers (no callbacks). Called by the destructor.
    void shutdown();

    // The query pairs escaped ("a b&c" -> "a%20b%26c") and joined with "&".
    static std::string encodeQuery(const Query& query);

  private:
    using Job = detail::Job;
    struct Pending {
        Callback done;
        ProgressCallback progress;
        files::Path target;   // downloads
        files::Path partial;  // downloads: the file being written
        std::string url;      // for the printed line, without its query
        bool printErrors = true;
    };

    RequestId submit(std::unique_ptr<Job> job, Callback done, Options options, files::Path target = {});
    void failNow(RequestId id, std::string error);
    void finish(RequestId id, Response response, const files::Path& orphan = {});
    void deliverProgress(const Progress& progress);
    void ensureWorker();
    void workerLoop();
    void setPendingCount(std::size_t before);

    // Main-thread state.
    std::map<RequestId, Pending> _pending;
    std::function<void(bool)> _activityHook;
    RequestId _nextId = 1;

    // Shared with the worker.
    std::mutex _mutex;
    std::vector<std::unique_ptr<Job>> _incoming;
    std::vector<RequestId> _cancelled;
    bool _stop = false;
    void* _multi = nullptr;  // CURLM*, owned by the worker while it runs
    std::thread _worker;
};

}  // namespace engine::net
