/*
 * Turns the argument list into an Options value, then pushes that value into the engine in a
 * separate call. parseCommandLine walks the arguments once with a single index, which each option
 * moves past its own values, and the first bad one ends the walk with nullopt, so no half-filled
 * Options gets out. It changes no engine state. applyOptions does that, and relies on the platform
 * name having been checked during parsing.
 */
#include "engine/app/command_line.h"

#include <charconv>

#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/platform/profile.h"

namespace engine::app {

namespace {
// Accepts only a whole, non-negative decimal number. "12x" stops the parse at the x, so p falls
// short of the end and it is refused; "-1" parses but fails the last test, so the -1 defaults in
// Options cannot be typed.
bool toNumber(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}
}  // namespace

std::optional<Options> parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Must pass before any args[++i], which has no bounds check of its own. With "--screenshot
        // 5" as the whole command line, i is 0 and 0 + 2 < 2 fails, so the missing file name is
        // caught here.
        auto value = [&](std::size_t n) -> bool {
            if (i + n < args.size()) return true;
            print("Command line: " + a + " needs " + (n == 1 ? "a value" : std::to_string(n) + " values"));
            return false;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--simulator") {
            o.simulator = true;
        } else if (a == "--frames") {
            if (!value(1)) return std::nullopt;
            if (!toNumber(args[++i], o.frames)) {
                print("Command line: --frames needs a whole number, not " + args[i]);
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(2)) return std::nullopt;
            if (!toNumber(args[++i], o.screenshotFrame) || o.screenshotFrame < 1) {
                print("Command line: --screenshot needs a frame number from 1, not " + args[i]);
                return std::nullopt;
            }
            o.screenshotFile = args[++i];
        } else if (a == "--demo") {
            if (!value(1)) return std::nullopt;
            o.demo = args[++i];
            if (o.demo != "engine" && o.demo != "media") {
                print("Command line: unknown demo " + o.demo + "; known demos: engine, media");
                return std::nullopt;
            }
        } else if (a == "--input" || a == "--platform" || a == "--documents" || a == "--resources") {
            if (!value(1)) return std::nullopt;
            std::string v = args[++i];
            if (a == "--input") o.inputFile = v;
            if (a == "--documents") o.documents = v;
            if (a == "--resources") o.resources = v;
            if (a == "--platform") {
                // Refusing unknown names here is what lets applyOptions dereference the profile
                // without a test.
                if (!profileForName(v)) {
                    print("Command line: unknown platform " + v +
                          "; known platforms: " + joined(platformNames()));
                    return std::nullopt;
                }
                o.platform = v;
            }
        } else {
            print(
                "Command line: unknown option " + a +
                " (options: --headless, --frames N, --screenshot FRAME FILE, --input FILE, --platform NAME, "
                "--simulator, --documents DIR, --resources DIR)");
            return std::nullopt;
        }
    }
    return o;
}

bool applyOptions(const Options& o) {
    // The platform is set before the environment and headless fields, so those go to the platform
    // chosen here.
    if (!o.platform.empty()) setPlatform(*profileForName(o.platform));
    if (o.simulator) platform().environment = "simulator";
    platform().headless = o.headless;
    if (!o.documents.empty() || !o.resources.empty()) {
        // Starts from the directories in force, so a directory not named on the command line keeps
        // its present value.
        files::Directories d = files::directories();
        if (!o.documents.empty()) d.documents = o.documents;
        if (!o.resources.empty()) d.resource = o.resources;
        if (!files::configure(d)) return false;
    }
    // Read back after configure, so the platform gets the resource directory in force, whether or
    // not an option changed it.
    platform().resourceDirectory = files::directory(files::Base::Resource).string();
    return true;
}

}  // namespace engine::app
