/*
 * Turns errors from several sources into JSON records and log text in the documents folder, and
 * posts the records to a service when an address is set. Engine events, uncaught exceptions and
 * failures inside runGuarded all end in unhandledError, which builds the record, tells the
 * listeners, writes and sends the file and then extends the log. Fatal signals go through
 * CrashGuard, which gets its texts ahead of time from refreshCrashGuard. A record file is deleted
 * once the service confirms it; the others are sent again by the next init.
 */
#include "kivo/libs/error/error.h"

#include <ctime>
#include <exception>
#include <regex>

#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/runtime/backtrace.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/error/crash_guard.h"

namespace pockle {
namespace files = engine::files;

namespace {

// The terminate handler belongs to the whole process, so what it needs is kept here and not in the
// library object.
std::terminate_handler gPreviousTerminate = nullptr;
bool gTerminateInstalled = false;

// A missing or null field gives empty text and a string comes without its quotes; anything else is
// given as JSON, so the number 42 becomes "42".
std::string textOf(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// "%c" follows the current C locale. Text that does not fit the buffer makes strftime return 0,
// and the date is then empty.
std::string localDate(std::time_t t) {
    std::tm local{};
    ::localtime_r(&t, &local);
    char buf[128];
    std::size_t n = std::strftime(buf, sizeof(buf), "%c", &local);
    return std::string(buf, n);
}

// Removes each heading and then the white space at both ends, so "stack traceback:\n\tmain.lua:3"
// becomes "main.lua:3". Line breaks inside the trace stay.
std::string cleanTrace(std::string trace) {
    static const std::string mark = "stack traceback:";
    for (auto at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at))
        trace.erase(at, mark.size());
    const char* ws = " \t\r\n";
    auto first = trace.find_first_not_of(ws);
    if (first == std::string::npos) return {};
    return trace.substr(first, trace.find_last_not_of(ws) - first + 1);
}

// Lines 6 to 14 of a log block: the device, without the callback's fields.
std::string logTail(const Json& record) {
    // An empty value is shown as "unknown", as happens with textureMemoryUsed, which baseRecord
    // leaves null.
    auto line = [&](const char* label, const char* key) {
        std::string v = textOf(record, key);
        return std::string(label) + (v.empty() ? "unknown" : v) + "\n";
    };
    return line("App Version: ", "appVersionString") + line("System Arch: ", "architectureInfo") +
           line("Engine Build: ", "engineBuild") + line("Tex Mem: ", "textureMemoryUsed") +
           line("Manufacturer: ", "manufacturer") + line("Model: ", "model") +
           line("Platform: ", "platform") + line("Platform Version: ", "platformVersion") +
           line("App Store: ", "targetAppStore");
}

// Matches the names that recordPathFor and the crash guard give, "1700000000.error" and
// "1700000000-2.error", so sendPending leaves other files alone, even one called "notes.error".
bool isRecordName(const std::string& name) {
    static const std::regex pattern(R"(^[0-9]+(-[0-9]+)?\.error$)");
    return std::regex_match(name, pattern);
}

void onTerminate() {
    static bool inside = false;
    // If reporting ends in std::terminate again, the second entry skips it and goes on to end the
    // process.
    if (!inside) {
        inside = true;
        try {
            Json event;
            if (std::current_exception()) {
                try {
                    // Rethrowing puts the exception into a catch block, the same setting in which
                    // runGuarded calls eventForCurrentException.
                    std::rethrow_exception(std::current_exception());
                } catch (...) {
                    event = ErrorLibrary::eventForCurrentException();
                }
                event["message"] = "Uncaught exception " + textOf(event, "message");
            } else {
                event = Json{{"name", "unhandledError"},
                             {"message", "std::terminate called without an exception"},
                             {"stackTrace", engine::currentBacktrace(1)}};
            }
            ErrorLibrary::instance().unhandledError(event);
            // Comes after the report: if building the event throws, the mark is not set and the
            // crash guard still records the abort.
            CrashGuard::markRecorded();
        } catch (...) {
        }
    }
    // The earlier handler normally does not come back; the abort covers the case where it does,
    // since a terminate handler must not return.
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}

}  // namespace

ErrorLibrary& ErrorLibrary::instance() {
    static ErrorLibrary library;
    return library;
}

// Only the boolean true turns writing off; 1 or "true" does not.
bool ErrorLibrary::fileWritingDisabled() const {
    auto it = _options.find("disableFileWriting");
    return it != _options.end() && it->is_boolean() && it->get<bool>();
}

// May be called again: the options and the callback are replaced and the listener is registered
// anew. The crash guard and the pending records come last because they depend on the options and
// the address read here.
void ErrorLibrary::init(const Json& options, Callback onError) {
    _options = options.is_object() ? options : Json::object();
    auto url = _options.find("apiUrl");
    _apiUrl = url != _options.end() && url->is_string() ? url->get<std::string>() : std::string();
    _callback = std::move(onError);

    auto& events = engine::runtime().events();
    // Without this a second init would leave two listeners, and one event would be reported twice.
    if (_platformListener) events.removeEventListener(*_platformListener);
    _platformListener = events.addEventListener("unhandledError",
                                                [this](const Json& event) { return unhandledError(event); });
    // Setting the handler twice would store onTerminate as its own predecessor, and it would then
    // call itself on the way out.
    if (!gTerminateInstalled) {
        gPreviousTerminate = std::set_terminate(onTerminate);
        gTerminateInstalled = true;
    }
    refreshCrashGuard();
    sendPending();
}

// Gives back the terminate handler and the signal actions that were there before. Options,
// callback and listeners are kept, and a later init hooks everything again.
void ErrorLibrary::destroy() {
    if (_platformListener) engine::runtime().events().removeEventListener(*_platformListener);
    _platformListener.reset();
    if (gTerminateInstalled) {
        std::set_terminate(gPreviousTerminate);
        gTerminateInstalled = false;
    }
    CrashGuard::uninstall();
}

void ErrorLibrary::refreshCrashGuard() {
    // What a fatal signal's record holds besides its own date, message and stack trace.
    Json record = baseRecord(Json::object());
    // The signal handler writes these three itself, so leaving them in would put the same keys
    // into the record twice.
    record.erase("date");
    record.erase("message");
    record.erase("stackTrace");
    std::string fields = record.dump();
    CrashGuard::Setup setup;
    setup.documents = files::directory(files::Base::Documents).string();
    setup.logPath = (files::directory(files::Base::Documents) / kLogName).string();
    // Strips the outer braces: {"model":"X"} becomes "model":"X". An empty object is just two
    // characters and gives no text, so the handler adds no comma.
    setup.staticFields = fields.size() > 2 ? fields.substr(1, fields.size() - 2) : std::string();
    setup.logTail = logTail(record);
    setup.appName = engine::platform().appName;
    setup.writeFiles = !fileWritingDisabled();
    CrashGuard::install(setup);
}

// An event without message or stackTrace gives empty strings, which lets refreshCrashGuard pass an
// empty object to get just the device fields.
Json ErrorLibrary::baseRecord(const Json& event) {
    const auto& p = engine::platform();
    Json r = Json::object();
    r["date"] = localDate(std::time(nullptr));
    r["message"] = textOf(event, "message");
    r["stackTrace"] = cleanTrace(textOf(event, "stackTrace"));
    r["appName"] = p.appName;
    r["appVersionString"] = p.appVersion;
    r["architectureInfo"] = p.architecture;
    r["engineBuild"] = p.build;
    r["textureMemoryUsed"] = nullptr;  // the renderer does not report it
    r["manufacturer"] = p.manufacturer;
    r["model"] = p.model;
    r["platform"] = p.platform;
    r["platformVersion"] = p.osVersion;
    r["targetAppStore"] = p.targetStore;
    return r;
}

// The callback's fields are added last and win over the basic ones: returning a "message" replaces
// the event's own. If the callback throws, the basic record is still used.
Json ErrorLibrary::buildRecord(const Json& event) const {
    Json r = baseRecord(event);
    if (_callback) {
        try {
            if (auto extra = _callback(event); extra && extra->is_object())
                for (const auto& [key, value] : extra->items()) r[key] = value;
        } catch (...) {
            engine::print("Error: the error callback failed; its fields are left out");
        }
    }
    return r;
}

std::string ErrorLibrary::logBlock(const Json& record) {
    std::string block(100, '-');
    block += "\n\n";
    block +=
        textOf(record, "date") + " - " + textOf(record, "appName") + " " + textOf(record, "message") + "\n";
    block += textOf(record, "stackTrace") + "\n\n";
    block += logTail(record);
    return block;
}

// For second 1700000000 the first free name is taken, starting with "1700000000.error" and going
// on with "1700000000-2.error".
files::Path ErrorLibrary::recordPathFor(std::int64_t seconds) const {
    const files::Path& docs = files::directory(files::Base::Documents);
    const std::string stem = std::to_string(seconds);
    files::Path path = docs / (stem + kRecordExtension);
    // A second error in the same second keeps its own file.
    for (int n = 2; files::exists(path); ++n)
        path = docs / (stem + "-" + std::to_string(n) + kRecordExtension);
    return path;
}

// The result is true even when reporting fails. While _handling is set, an error raised by the
// callback or a listener ends here instead of starting another report.
bool ErrorLibrary::unhandledError(const Json& event) {
    if (_handling) return true;  // an error while reporting one is not reported again
    _handling = true;
    try {
        // Besides the record, one line where the player's terminal shows it.
        std::string message = textOf(event, "message");
        message = message.substr(0, message.find('\n'));
        engine::print("Error: " + (message.empty() ? std::string("unknown error") : message));
        Json record = buildRecord(event);
        // Each listener has its own try block, so one that throws does not keep the rest, or the
        // files, from being served.
        for (const auto& listener : _listeners) {
            try {
                listener(record, event);
            } catch (...) {
                engine::print("Error: an error listener failed");
            }
        }
        if (!fileWritingDisabled()) {
            files::Path path = recordPathFor(static_cast<std::int64_t>(std::time(nullptr)));
            // The file is sent from disk, so sending needs a successful write; the log block below
            // is attempted either way.
            if (files::writeAtomic(path, record.dump())) send(path);
        }
        log(logBlock(record));
    } catch (...) {
        engine::print("Error: an error could not be reported");
    }
    // Reached after a failure too, because the catch above lets nothing through. If the flag
    // stayed set, later errors would be dropped without a report.
    _handling = false;
    return true;
}

// Appends by reading the whole log and writing it back in one piece, so the cost grows with the
// log.
void ErrorLibrary::log(std::string_view text) {
    if (fileWritingDisabled()) return;
    const files::Path path = files::directory(files::Base::Documents) / kLogName;
    std::string content;
    if (files::exists(path)) {
        auto old = files::readText(path);
        if (!old) return;  // never replace a log that could not be read
        content = std::move(*old);
    }
    content += '\n';
    content += text;
    files::writeAtomic(path, content);
}

// Does nothing without an address, with file writing off or on "nx64"; the record then stays on
// disk. The reply handler holds its own copy of the path, so it does not depend on the caller's.
void ErrorLibrary::send(const files::Path& record) {
    if (_apiUrl.empty() || fileWritingDisabled() || engine::platform().platform == "nx64") return;
    engine::net::Http::instance().postFile(_apiUrl, record, "application/json",
                                           [record](const engine::net::Response& reply) {
                                               // Only the service's "1" means stored.
                                               if (reply.ok && reply.body == "1") files::remove(record);
                                           });
}

// Repeats the checks of send so that the folder is not listed when nothing could be sent.
// Directories are skipped even if their name fits.
void ErrorLibrary::sendPending() {
    if (_apiUrl.empty() || fileWritingDisabled() || engine::platform().platform == "nx64") return;
    const files::Path& docs = files::directory(files::Base::Documents);
    for (const auto& name : files::list(docs)) {
        files::Path path = docs / name;
        if (isRecordName(name) && !files::isDirectory(path)) send(path);
    }
}

// An exception from work is reported and goes no further; the caller sees just false. The event
// has to be built inside the catch block, while the exception is still current.
bool ErrorLibrary::runGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        unhandledError(eventForCurrentException());
        return false;
    }
}

Json ErrorLibrary::eventForCurrentException() {
    return engine::errorEventForCurrentException();
}

}  // namespace pockle
