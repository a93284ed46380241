#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/files/files.h"
#include "engine/json.h"

namespace pockle {

// Pockle.Cloud: moves an export record of a save slot to the cloud-save service and back by a
// short save id. The endpoints come from init (apiUrl {upload, download}); with none set nothing
// is sent and the callback hears a failure at once.
class CloudLibrary {
  public:
    struct UploadResult {
        // The service stored the record: a 2xx reply that is a save id.
        bool success = false;
        long status = 0;    // HTTP status, 0 when no reply came
        std::string id;     // the save id when success, else empty
        std::string reply;  // the reply text, or the error text when no reply came
    };
    using UploadCallback = std::function<void(const UploadResult& result)>;
    // The decoded record, or null when nothing usable came back.
    using DownloadCallback = std::function<void(const Json& record)>;
    // Running totals of one transfer: bytes transferred and bytes estimated (0 while unknown).
    using ProgressCallback = std::function<void(std::uint64_t transferred, std::uint64_t estimated)>;

    static constexpr const char* kUploadExtension = ".cloud";

    static CloudLibrary& instance();

    void init(const Json& options = Json::object());
    void setAPIUrl(const Json& endpoints);
    const Json& getAPIUrl() const { return _endpoints; }
    const Json& options() const { return _options; }

    // Writes the record into its own file in the temporary directory and posts that file; the
    // file goes when the exchange ends, however it ends. The reply's id is taken without the
    // blanks around it. False (callback already called with a failure) when nothing was sent.
    bool upload(const Json& record, UploadCallback callback, ProgressCallback progress = {});
    // Fetches the record stored under id (blanks removed, then percent-encoded). An empty id
    // does nothing and gives false; no address calls back null at once and gives false. The
    // reply (at most a few MiB) is decoded off the main thread; a failure of any kind prints
    // one line and calls back null.
    bool download(std::string_view id, DownloadCallback callback, ProgressCallback progress = {});
    void destroy() {}

    // 1 to 10 letters or digits, and not "0".
    static bool isSaveId(std::string_view text);
    // The id with every white-space character removed.
    static std::string withoutBlanks(std::string_view id);

  private:
    std::string endpoint(const char* key) const;
    engine::files::Path uploadPath() const;

    Json _options = Json::object();
    Json _endpoints = Json::object();
};

}  // namespace pockle
