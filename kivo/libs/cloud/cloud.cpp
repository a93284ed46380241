#include "kivo/libs/cloud/cloud.h"

#include <cctype>

#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "kivo/libs/utilities/epoch_clock.h"

namespace pockle {

namespace files = engine::files;
namespace net = engine::net;

namespace {

// A save id, or an export record: anything longer is no reply of the service's.
constexpr std::uint64_t kReplyCap = 4 * 1024 * 1024;

std::string trimmed(std::string_view text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

CloudLibrary& CloudLibrary::instance() {
    static CloudLibrary library;
    return library;
}

void CloudLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
    setAPIUrl(_options.value("apiUrl", Json::object()));
}

void CloudLibrary::setAPIUrl(const Json& endpoints) {
    _endpoints = endpoints.is_object() ? endpoints : Json::object();
}

std::string CloudLibrary::endpoint(const char* key) const {
    auto it = _endpoints.find(key);
    return it != _endpoints.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool CloudLibrary::isSaveId(std::string_view text) {
    if (text.empty() || text.size() > 10 || text == "0") return false;
    for (unsigned char c : text)
        if (!std::isalnum(c)) return false;
    return true;
}

std::string CloudLibrary::withoutBlanks(std::string_view id) {
    std::string out;
    for (unsigned char c : id)
        if (!std::isspace(c)) out += static_cast<char>(c);
    return out;
}

files::Path CloudLibrary::uploadPath() const {
    const files::Path& base = files::directory(files::Base::Temporary);
    const std::string stem = std::to_string(epochSeconds());
    files::Path path = base / (stem + kUploadExtension);
    // Two uploads in one second each keep their own file.
    for (int n = 2; files::exists(path); ++n)
        path = base / (stem + "-" + std::to_string(n) + kUploadExtension);
    return path;
}

bool CloudLibrary::upload(const Json& record, UploadCallback callback, ProgressCallback progress) {
    auto fail = [&](std::string why) {
        UploadResult result;
        result.reply = std::move(why);
        if (callback) callback(result);
        return false;
    };
    const std::string url = endpoint("upload");
    if (url.empty()) {
        engine::print("Network error: no cloud service address is set; nothing was sent");
        return fail("no cloud service address");
    }
    const files::Path path = uploadPath();
    // Only the record meant may go out: an unwritten file is never posted by its name.
    if (!files::writeAtomic(path, record.dump())) return fail("the upload file could not be written");

    net::Options options;
    options.printErrors = false;
    options.maxBytes = kReplyCap;
    if (progress)
        options.progress = [progress](const net::Progress& p) { progress(p.transferred, p.estimated); };
    net::Http::instance().postFile(
        url, path, "application/json",
        [path, callback](const net::Response& response) {
            UploadResult result;
            result.status = response.status;
            result.reply = response.isNetworkError() ? response.error : response.body;
            // Services end their text with a line break.
            const std::string id = trimmed(response.body);
            result.success = response.ok && isSaveId(id);
            if (result.success) result.id = id;
            if (response.isNetworkError())
                engine::print("Network error: " + response.error);
            else if (!result.success)
                engine::print("Network error: the cloud service did not store the save (HTTP " +
                              std::to_string(response.status) + ")");
            // Nothing ever sends the file again, so it goes whatever the reply: the slot itself
            // still holds everything.
            files::remove(path);
            if (callback) callback(result);
        },
        options);
    return true;
}

bool CloudLibrary::download(std::string_view id, DownloadCallback callback, ProgressCallback progress) {
    const std::string cleaned = withoutBlanks(id);
    if (cleaned.empty()) return false;
    const std::string url = endpoint("download");
    if (url.empty()) {
        engine::print("Network error: no cloud service address is set; nothing was sent");
        if (callback) callback(Json());
        return false;
    }
    net::Options options;
    // One "Network error: ..." line for every failure, a reply that is no record included.
    options.maxBytes = kReplyCap;
    options.parseJson = true;
    options.check = [](const Json& value) { return value.is_object() ? "" : "the reply is no saved game"; };
    if (progress)
        options.progress = [progress](const net::Progress& p) { progress(p.transferred, p.estimated); };
    // The query is percent-encoded, so a typed id cannot add keys or cut the address.
    net::Http::instance().get(
        url, net::Query{{"id", cleaned}},
        [callback](const net::Response& response) {
            if (callback) callback(response.ok ? response.json : Json());
        },
        options);
    return true;
}

}  // namespace pockle
