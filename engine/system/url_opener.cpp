/*
 * Checks a web or mail address and hands it to the desktop's opener as a separate process.
 * openUrl() lets isOpenableUrl() judge the address first, then passes an argument list to the
 * replaceable launcher, or to launchDetached() when none is set. The launcher is kept in one
 * function-local static, which setUrlLauncher() assigns through a reference.
 */
#include "engine/system/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace engine::system {

namespace {

// True means only that the process started: the thread collects its exit status and drops it.
bool launchDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reap it in the background so no zombie is left; the browser outlives the opener anyway.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

UrlLauncher& launcher() {
    static UrlLauncher l;
    return l;
}

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // blanks and control characters never belong in one
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "mailto:"))
        rest = 7;
    else
        return false;
    return url.size() > rest && url[rest] != '/';
}

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        const auto colon = url.find(':');
        // Only the scheme is printed: "file:/a" gives "file", and text without a colon gives empty
        // brackets.
        engine::print("System error: refusing to open an address that is not http, https or mailto (" +
                      std::string(url.substr(0, colon == std::string_view::npos ? 0 : colon)) + ")");
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    const bool ok = launcher() ? launcher()(argv) : launchDetached(argv);
    if (!ok) engine::print("System error: cannot open the system browser");
    return ok;
}

void setUrlLauncher(UrlLauncher l) {
    launcher() = std::move(l);
}

}  // namespace engine::system
