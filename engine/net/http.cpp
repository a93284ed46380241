/*
 * Runs HTTP transfers on one worker thread with a curl multi handle, while callers stay on the
 * main thread. A request call builds a Job; submit records a Pending entry under a fresh id, moves
 * the Job into _incoming under _mutex and wakes the worker. workerLoop starts and drives the jobs
 * and posts their outcomes to the runtime, where finish looks the id up in _pending, settles a
 * download's file and runs the callback. The worker never touches _pending, so it needs no lock.
 * An id missing from _pending marks a cancelled request, and late results for it are dropped.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace engine::net {

namespace {

bool hasWebScheme(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Printed lines carry the address without its query, which may hold ids or tokens.
std::string withoutQuery(std::string_view url) {
    // With neither mark present cut is npos and substr keeps the whole text; "page?id=7#top"
    // becomes "page".
    auto cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

}  // namespace

namespace detail {

// One request as the worker sees it. It lives behind a unique_ptr because curl keeps raw pointers
// to the Job, its body and its error buffer, so its address must not change between startTransfer
// and the cleanup of the easy handle.
struct Job {
    RequestId id = 0;
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType;
    Headers headers;
    long connectTimeoutMs = kConnectTimeoutMs;
    long timeoutMs = kTotalTimeoutMs;
    bool wantProgress = false;
    files::Path partial;  // non-empty for downloads
    std::uint64_t maxBytes = 0;
    bool parseJson = false;
    std::function<std::string(const Json&)> check;

    // Worker-side transfer state.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::FILE* out = nullptr;
    bool writeFailed = false;
    bool tooLarge = false;
    std::uint64_t receivedBytes = 0;
    std::string received;
    // Curl writes its detailed message here; it stays empty when there is none, and responseFor
    // then falls back to the generic text for the code.
    char errorText[CURL_ERROR_SIZE] = {};
    // -1 is never a real count, so the first totals always differ from these.
    curl_off_t lastNow = -1;
    curl_off_t lastTotal = -1;
    std::function<void(const Progress&)> report;  // posts to the main thread

    // The easy handle goes before the header list, which it refers to until it is cleaned up. It
    // must already have left the multi handle. The file is closed here only when closeOutput has
    // not done so.
    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
        if (out) std::fclose(out);
    }
};

}  // namespace detail

namespace {

using detail::Job;

// Curl calls this on the worker for each piece of the reply. Returning less than was offered ends
// the transfer with a write error, so the two flags record the real reason for responseFor.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t bytes = size * count;
    job->receivedBytes += bytes;
    // Counted here as well because curl can refuse by size up front only when the server announces
    // one. With maxBytes 100, pieces of 60 and 40 pass, and one byte more sets tooLarge.
    if (job->maxBytes && job->receivedBytes > job->maxBytes) {
        job->tooLarge = true;
        return 0;  // aborts the transfer
    }
    if (job->out) {
        if (std::fwrite(data, 1, bytes, job->out) != bytes) {
            job->writeFailed = true;
            return 0;  // aborts the transfer
        }
        return bytes;
    }
    job->received.append(data, bytes);
    return bytes;
}

// Curl calls this often, even when nothing has moved, so only a changed pair of totals is posted
// to the main thread. A return value other than 0 would abort the transfer.
int onTransferInfo(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* job = static_cast<Job*>(user);
    const bool upload = job->method == "POST";
    const curl_off_t now = upload ? ulNow : dlNow;
    const curl_off_t total = upload ? ulTotal : dlTotal;
    if (now == job->lastNow && total == job->lastTotal) return 0;
    // Nothing is known yet at 0 of 0, so there is nothing to report.
    if (now == 0 && total == 0) return 0;
    job->lastNow = now;
    job->lastTotal = total;
    Progress p;
    p.id = job->id;
    p.transferred = static_cast<std::uint64_t>(now);
    p.estimated = total > 0 ? static_cast<std::uint64_t>(total) : 0;
    job->report(p);
    return 0;
}

// On false the job may be half set up: the file may be open and the easy handle made. The caller
// closes the file, and ~Job frees the rest.
bool startTransfer(Job& job, CURLM* multi) {
    if (!job.partial.empty()) {
        job.out = std::fopen(job.partial.c_str(), "wb");
        if (!job.out) return false;
    }
    CURL* e = curl_easy_init();
    if (!e) return false;
    job.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    // Lets workerLoop get from a finished easy handle back to its Job.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    // Curl must not use signals for its timeouts in a program with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer whose name lookup is still running must not wait for the lookup: a name
    // server that never answers would hold the exit for its whole timeout.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    // hasWebScheme has seen only the first address; these two lists also hold redirects to http
    // and https.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirected POST would resend the body to wherever the reply points.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, job.method == "POST" ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Refuses at once when the announced length is over the limit; writeBody catches replies that
    // announce none.
    if (job.maxBytes) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    // Curl leaves progress reports off by default, so requests without a progress callback cost no
    // posts.
    if (job.wantProgress) {
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &job);
    }
    if (job.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy this data, so job.body must stay untouched until the transfer ends.
        // The explicit size lets the body hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }
    // curl_slist_append copies the text, so the temporary string may go. Without this header curl
    // would label a POST as form data.
    if (!job.contentType.empty())
        job.headerList = curl_slist_append(job.headerList, ("Content-Type: " + job.contentType).c_str());
    for (const auto& [name, value] : job.headers)
        job.headerList = curl_slist_append(job.headerList, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip for small posts.
    if (job.method == "POST") job.headerList = curl_slist_append(job.headerList, "Expect:");
    if (job.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);
    return curl_multi_add_handle(multi, e) == CURLM_OK;
}

// Closes a download's file, synced, so that the rename on the main thread publishes whole data.
bool closeOutput(Job& job) {
    // No open file counts as success, so this may be called for jobs that are not downloads and
    // again after a first close.
    if (!job.out) return true;
    // fflush hands the C buffer to the system before fsync asks for it to reach the disk; the
    // other way round would miss the buffered tail.
    bool fine = std::fflush(job.out) == 0 && ::fsync(::fileno(job.out)) == 0;
    // fclose stands on the left of && so that it runs even after a failed flush.
    fine = (std::fclose(job.out) == 0) && fine;
    job.out = nullptr;
    return fine;
}

// On the worker, so a large reply never holds up a frame.
void decodeReply(const Job& job, Response& r) {
    std::string fromFile;
    if (!job.partial.empty()) {
        std::ifstream in(job.partial, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        fromFile = std::move(text).str();
    }
    const std::string& text = job.partial.empty() ? r.body : fromFile;
    // Bounded in depth, as every parse of outside data is.
    auto decoded = parseJson(text);
    Json value = decoded ? std::move(*decoded) : Json();
    std::string refused;
    if (!decoded)
        refused = "reply is not JSON";
    else if (job.check) {
        // An exception that left the thread's function would end the whole program.
        try {
            refused = job.check(value);
        } catch (...) {
            refused = "reply refused";  // nothing may leave the worker thread
        }
    }
    if (refused.empty()) {
        r.json = std::move(value);
        return;
    }
    r.ok = false;
    r.error = std::move(refused);
}

// Turns a finished transfer into the Response for finish. It closes the file on every path,
// because finish will rename or remove it, and it needs job.easy alive for the status.
Response responseFor(Job& job, CURLcode code) {
    Response r;
    r.id = job.id;
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    const bool closed = closeOutput(job);
    // The order of the tests matters: an abort by writeBody reaches us as a plain write error, so
    // the job's own flags are looked at before curl's code and text.
    if (code != CURLE_OK) {
        r.status = 0;  // an incomplete or unreadable reply counts as no reply
        if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "reply too large";
        else if (job.writeFailed || !closed)
            r.error = "cannot write " + job.partial.string();
        else if (code == CURLE_OPERATION_TIMEDOUT)
            r.error = "timed out";
        else
            r.error = job.errorText[0] ? job.errorText : curl_easy_strerror(code);
        return r;
    }
    // A complete reply with another status, such as 404, keeps its body and gets the error "HTTP
    // 404".
    r.status = status;
    r.body = std::move(job.received);
    if (!closed) {
        r.error = "cannot write " + job.partial.string();
    } else if (status >= 200 && status < 300) {
        r.ok = true;
        if (job.parseJson) decodeReply(job, r);
    } else {
        r.error = "HTTP " + std::to_string(status);
    }
    return r;
}

}  // namespace

Http& Http::instance() {
    static Http http;
    return http;
}

Http::Http() {
    // The runtime must outlive us: results are posted to it until the worker stops.
    engine::runtime();
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

// shutdown must come first: it joins the worker and frees the multi handle, both of which need
// curl still initialised.
Http::~Http() {
    shutdown();
    curl_global_cleanup();
}

// The hook is dropped first, so the cancels below do not call it. The ids are copied because
// cancel erases from _pending, which would break a loop over it.
void Http::resetForTesting() {
    _activityHook = nullptr;
    std::vector<RequestId> ids;
    for (const auto& [id, p] : _pending) ids.push_back(id);
    for (RequestId id : ids) cancel(id);
}

// The order is fixed: set the flag, wake the worker out of its poll, join it, and only then free
// the multi handle and touch _incoming without the lock. A second call finds nothing left to do,
// and a later request starts a new worker through ensureWorker.
void Http::shutdown() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    if (_multi) {
        curl_multi_cleanup(static_cast<CURLM*>(_multi));
        _multi = nullptr;
    }
    // The worker removes the files of transfers it still held; this also catches downloads it had
    // finished but whose finish has not run.
    for (auto& [id, p] : _pending) {
        if (!p.partial.empty()) {
            std::error_code ec;
            std::filesystem::remove(p.partial, ec);
        }
    }
    _incoming.clear();
    const bool wasActive = !_pending.empty();
    _pending.clear();
    if (wasActive && _activityHook) _activityHook(false);
}

std::string Http::encodeQuery(const Query& query) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a UTF-8 character may become several escapes. For byte 0xC3 the high
    // half is 12 and the low half 3, giving "%C3". The unsigned type keeps both indexes within 0
    // to 15.
    auto escape = [&](std::string_view s) {
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (i) out += '&';
        escape(query[i].first);
        out += '=';
        escape(query[i].second);
    }
    return out;
}

RequestId Http::get(std::string_view url, const Query& query, Callback done, Options options) {
    auto job = std::make_unique<Job>();
    job->url = std::string(url);
    if (!query.empty()) {
        // With the pair n=2, "list" becomes "list?n=2" and "list?a=1" becomes "list?a=1&n=2".
        job->url += (job->url.find('?') == std::string::npos) ? '?' : '&';
        job->url += encodeQuery(query);
    }
    return submit(std::move(job), std::move(done), std::move(options));
}

RequestId Http::get(std::string_view url, Callback done, Options options) {
    return get(url, Query{}, std::move(done), std::move(options));
}

// The dump arguments ask for compact text (-1) with characters beyond ASCII left as UTF-8 (false).
RequestId Http::postJson(std::string_view url, const Json& body, Callback done, Options options) {
    // Replacing invalid UTF-8 instead of throwing: a record may carry text from a damaged file.
    return post(url, body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json",
                std::move(done), std::move(options));
}

RequestId Http::post(std::string_view url, std::string body, std::string_view contentType, Callback done,
                     Options options) {
    auto job = std::make_unique<Job>();
    job->method = "POST";
    job->url = std::string(url);
    job->body = std::move(body);
    job->contentType = std::string(contentType);
    return submit(std::move(job), std::move(done), std::move(options));
}

RequestId Http::postFile(std::string_view url, const files::Path& file, std::string_view contentType,
                         Callback done, Options options) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file is no error: copying nothing marks only the output stream as failed, so an
    // empty body is posted.
    if (!in || in.bad()) {
        // There is no Job here, so the entry is registered by hand as submit does it. The failure
        // then reaches the callback through finish, and the id can still be cancelled.
        const RequestId id = _nextId++;
        Pending p;
        p.done = std::move(done);
        p.url = withoutQuery(url);
        p.printErrors = false;  // the file line below is the one line
        const std::size_t before = _pending.size();
        _pending.emplace(id, std::move(p));
        setPendingCount(before);
        engine::print("File error: cannot read " + file.string());
        failNow(id, "cannot read " + file.string());
        return id;
    }
    return post(url, std::move(text).str(), contentType, std::move(done), std::move(options));
}

RequestId Http::download(std::string_view url, std::string_view fileName, files::Base base, Callback done,
                         Options options) {
    auto job = std::make_unique<Job>();
    job->url = std::string(url);
    files::Path target;
    if (base == files::Base::Resource) {
        engine::print("File error: downloads cannot go into the resource directory");
    } else if (auto path = files::pathFor(fileName, base)) {
        target = *path;
    }
    if (target.empty()) {
        // pathFor has printed why; fail the request without a second line.
        options.printErrors = false;
        // An empty url together with printErrors false is what submit recognises as this case. The
        // target stays empty too, so no partial file is named.
        job->url.clear();
    }
    return submit(std::move(job), std::move(done), std::move(options), target);
}

RequestId Http::loadRemoteImage(std::string_view url, std::string_view fileName, Callback done,
                                Options options) {
    return download(url, fileName, files::Base::Temporary, std::move(done), std::move(options));
}

// Call after _pending has changed, with its size from before. 0 to 1 reports true, 1 to 0 reports
// false, and 2 to 1 reports nothing.
void Http::setPendingCount(std::size_t before) {
    const std::size_t now = _pending.size();
    if (!_activityHook) return;
    if (before == 0 && now > 0) _activityHook(true);
    if (before > 0 && now == 0) _activityHook(false);
}

// Splits a request in two: what the worker needs goes into the Job, and what the main thread needs
// stays in Pending. Both carry the same id.
RequestId Http::submit(std::unique_ptr<Job> job, Callback done, Options options, files::Path target) {
    const RequestId id = _nextId++;
    job->id = id;
    job->connectTimeoutMs = options.connectTimeoutMs;
    job->timeoutMs = options.timeoutMs;
    job->headers = std::move(options.headers);
    // Only a flag crosses over; the callback itself stays in Pending because it runs on the main
    // thread. check moves into the Job because it runs on the worker.
    job->wantProgress = static_cast<bool>(options.progress);
    job->maxBytes = options.maxBytes;
    job->parseJson = options.parseJson;
    job->check = std::move(options.check);

    Pending p;
    p.done = std::move(done);
    p.progress = std::move(options.progress);
    p.url = withoutQuery(job->url);
    p.printErrors = options.printErrors;
    p.target = target;

    const bool isDownload = !target.empty();
    if (isDownload) {
        files::makeDirectories(target.parent_path());
        p.partial = target;
        // For target "a.png" and id 7 this gives "a.png.part-7". The id keeps two downloads to one
        // target apart, and the shared directory lets finish replace the target by a rename.
        p.partial += ".part-" + std::to_string(id);
        job->partial = p.partial;
    }

    const std::size_t before = _pending.size();
    // Registered before any way to fail, since finish calls the callback only for an id it finds
    // here.
    _pending.emplace(id, std::move(p));
    setPendingCount(before);

    if (job->url.empty() && !options.printErrors) {
        failNow(id, "no file to download into");
        return id;
    }
    if (!hasWebScheme(job->url)) {
        failNow(id, "not an http or https address");
        return id;
    }

    // Must precede the wake-up below, which needs _multi to exist.
    ensureWorker();
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(job));
    }
    // Without this a new job could wait until the worker's poll runs out, up to a second. Curl
    // allows this call from another thread.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    return id;
}

// Posts rather than calling finish directly, so the callback runs after the caller has received
// the id. status stays 0, which makes this a network error.
void Http::failNow(RequestId id, std::string error) {
    Response r;
    r.id = id;
    r.error = std::move(error);
    engine::runtime().post([this, id, r = std::move(r)]() mutable { finish(id, std::move(r)); });
}

// Each round takes over the shared lists, starts new jobs, drops cancelled ones, lets curl work,
// collects what ended and then sleeps. The lock is held only for the swaps, so the main thread
// does not wait behind network or file work.
void Http::workerLoop() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::map<RequestId, std::unique_ptr<Job>> active;
    for (;;) {
        std::vector<std::unique_ptr<Job>> incoming;
        std::vector<RequestId> cancelled;
        {
            std::lock_guard lock(_mutex);
            if (_stop) break;
            incoming.swap(_incoming);
            cancelled.swap(_cancelled);
        }
        for (auto& job : incoming) {
            job->report = [this](const Progress& p) {
                engine::runtime().post([this, p] { deliverProgress(p); });
            };
            const RequestId id = job->id;
            if (!startTransfer(*job, multi)) {
                Response r;
                r.id = id;
                r.error = job->partial.empty() ? "cannot start the request"
                                               : "cannot write " + job->partial.string();
                if (job->easy) curl_multi_remove_handle(multi, job->easy);
                closeOutput(*job);
                engine::runtime().post([this, id, r = std::move(r), partial = job->partial]() mutable {
                    finish(id, std::move(r), partial);
                });
                continue;
            }
            active.emplace(id, std::move(job));
        }
        // Handled after the incoming jobs, so a request made and cancelled within one round is
        // already in active. Ids not found have ended, and finish removes what they left.
        for (RequestId id : cancelled) {
            auto it = active.find(id);
            if (it == active.end()) continue;
            Job& job = *it->second;
            // The handle must leave the multi handle before erase destroys the Job and cleans it
            // up.
            curl_multi_remove_handle(multi, job.easy);
            closeOutput(job);
            if (!job.partial.empty()) {
                std::error_code ec;
                std::filesystem::remove(job.partial, ec);
            }
            active.erase(it);
        }

        int running = 0;
        // Does not wait for the network; writeBody and onTransferInfo run inside this call.
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
            // Copied now because msg is no longer valid once the handle has been removed.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!job) continue;
            const RequestId id = job->id;
            Response r = responseFor(*job, code);
            // The path is copied into the task, since the Job is gone by the time finish runs.
            // finish needs it when the request was cancelled in between.
            engine::runtime().post([this, id, r = std::move(r), partial = job->partial]() mutable {
                finish(id, std::move(r), partial);
            });
            active.erase(id);
        }
        // Sleeps until a socket is ready, a wake-up comes or a second has passed. A wake-up sent
        // before this line still counts, so nothing queued during the round is left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Reached only on _stop. No outcome is posted, and the jobs are destroyed before join returns,
    // so shutdown frees an empty multi handle.
    for (auto& [id, job] : active) {
        curl_multi_remove_handle(multi, job->easy);
        closeOutput(*job);
        if (!job->partial.empty()) {
            std::error_code ec;
            std::filesystem::remove(job->partial, ec);
        }
    }
}

// Erasing the entry is what silences the callbacks, at once; the worker is told only so that it
// stops the transfer and removes the file.
bool Http::cancel(RequestId id) {
    auto it = _pending.find(id);
    if (it == _pending.end()) return false;
    const std::size_t before = _pending.size();
    _pending.erase(it);
    {
        std::lock_guard lock(_mutex);
        _cancelled.push_back(id);
    }
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    setPendingCount(before);
    return true;
}

void Http::finish(RequestId id, Response response, const files::Path& orphan) {
    auto it = _pending.find(id);
    if (it == _pending.end()) {
        // Cancelled after the transfer ended: its finished partial file is ours to remove.
        if (!orphan.empty()) {
            std::error_code ec;
            std::filesystem::remove(orphan, ec);
        }
        return;
    }
    // The entry is moved out and erased before the hook and the callback run, so they may start or
    // cancel requests without disturbing this one.
    Pending p = std::move(it->second);
    const std::size_t before = _pending.size();
    _pending.erase(it);

    if (!p.partial.empty()) {
        std::error_code ec;
        if (response.ok) {
            std::filesystem::rename(p.partial, p.target, ec);
            if (ec) {
                response.ok = false;
                response.error = "cannot write " + p.target.string() + ": " + ec.message();
                // This overwrites ec, which is why the message was read first.
                std::filesystem::remove(p.partial, ec);
            } else {
                response.file = p.target;
            }
        } else {
            std::filesystem::remove(p.partial, ec);
        }
    }
    if (!response.ok && p.printErrors) engine::print("Network error: " + response.error + " (" + p.url + ")");
    setPendingCount(before);
    if (p.done) p.done(response);
}

// A report posted before a cancel or the end of the transfer can arrive after it, and is then
// dropped.
void Http::deliverProgress(const Progress& progress) {
    auto it = _pending.find(progress.id);
    if (it == _pending.end() || !it->second.progress) return;
    auto callback = it->second.progress;  // the callback may cancel and so erase the entry
    callback(progress);
}

// A joined thread is no longer joinable, so this also starts afresh after shutdown. _stop is
// cleared and _multi made before the thread starts, because workerLoop reads both as it begins.
void Http::ensureWorker() {
    if (_worker.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stop = false;
    }
    if (!_multi) _multi = curl_multi_init();
    _worker = std::thread([this] { workerLoop(); });
}

}  // namespace engine::net
