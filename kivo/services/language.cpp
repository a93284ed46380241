/*
 * Swaps text and image paths for those of the current language, both for direct callers and,
 * through a localiser the constructor installs, for display objects. The tables and the current
 * language live in Pockle.Language, so a Language object holds only its configuration and the ids
 * of its terminal commands. Both routes end in the same two helpers, which look up the current
 * language afresh at each call, so a change of language affects later lookups only. The commands
 * appear with postInit and go with the destructor.
 */
#include "kivo/services/language.h"

#include "engine/display/localiser.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"

namespace {

// Falls back to the given path whenever there is no language, no file name or no variant, so a
// caller can use the result without checking it.
engine::files::Path localisedPath(const engine::files::Path& path,
                                  const std::optional<engine::files::Path>& baseDirectory) {
    const auto code = Pockle.Language.current();
    if (!code || code->empty() || path.empty() || !path.has_filename()) return path;
    engine::files::Path candidate = path.parent_path() / (*code + "_" + path.filename().string());
    // An absolute path is tested as it stands, whatever the base directory; a relative one is
    // looked for in the base directory, or in the resources when there is none.
    const auto exists = [&](const engine::files::Path& p) {
        if (p.is_absolute()) return engine::files::exists(p) && !engine::files::isDirectory(p);
        if (baseDirectory)
            return engine::files::exists(*baseDirectory / p) &&
                   !engine::files::isDirectory(*baseDirectory / p);
        return resourceExists(p.string());
    };
    if (!exists(candidate)) return path;
    // A variant named without its "@4x" is preferred, as the base image's name may carry one that
    // the localised file does not; a candidate found only with it is kept as found.
    std::string plain = candidate.string();
    for (auto at = plain.find("@4x"); at != std::string::npos; at = plain.find("@4x")) plain.erase(at, 3);
    if (plain != candidate.string() && exists(plain)) return plain;
    return candidate;
}

// Empty text skips the lookup and stays empty.
std::string translated(std::string_view text) {
    return text.empty() ? std::string() : Pockle.Language.get(text);
}

}  // namespace

Language::Language() : Language(readGameConfig("language", true)) {}

// Anything but an object counts as an empty configuration. Without "supported" the library is not
// initialised here, yet the hook is still installed.
Language::Language(const Json& config) : _config(config.is_object() ? config : Json::object()) {
    if (_config.contains("supported")) Pockle.Language.init(_config);
    // The hook reads the tables at each call, never this object, so it stays safe for the run.
    engine::display::setLocaliser(
        {[](std::string_view text) { return translated(text); },
         [](const engine::files::Path& path) { return localisedPath(path, std::nullopt); }});
}

// The command callbacks hold this object, so they must be unregistered before it goes. Each is
// removed by name together with the id its registration returned.
Language::~Language() {
    for (const auto& [name, id] : _commands) Pockle.Terminal.unregisterCommand(name, id);
}

// A given language is read through getIn, which leaves the choice of current language to set.
std::string Language::translate(std::string_view text, std::optional<std::string_view> language,
                                const std::vector<Json>& values) const {
    if (language) return Pockle.Language.getIn(*language, text, values);
    return Pockle.Language.get(text, values);
}

std::string Language::get(std::string_view text, const std::vector<Json>& values) const {
    return translate(text, std::nullopt, values);
}

std::string Language::get() const {
    return Pockle.Language.current().value_or("");
}

engine::files::Path Language::localisedImage(const engine::files::Path& path,
                                             const std::optional<engine::files::Path>& baseDirectory) const {
    return localisedPath(path, baseDirectory);
}

// The options are taken by value, so the caller's own copy keeps the untranslated text.
engine::display::Text::Options Language::localisedText(engine::display::Text::Options options) const {
    options.text = translated(options.text);
    return options;
}

std::string Language::localisedText(std::string_view text) const {
    return translated(text);
}

bool Language::set(std::string_view code) {
    if (!Pockle.Language.change(code)) {
        Pockle.Terminal.print("Language not supported:", std::string(code));
        return false;
    }
    Pockle.Terminal.print("Language set:", std::string(code));
    return true;
}

void Language::postInit() {
    _commands.emplace_back("setLanguage", Pockle.Terminal.registerCommand(
                                              "setLanguage",
                                              [this](const pockle::TerminalLibrary::Arguments& args) {
                                                  // A missing or non-string argument is ignored
                                                  // without a message. The result of set is dropped
                                                  // here, as set prints the outcome itself.
                                                  if (!args.empty() && args[0].is_string())
                                                      set(args[0].get<std::string>());
                                              },
                                              "Sets the current language."));
    _commands.emplace_back("getLanguage", Pockle.Terminal.registerCommand(
                                              "getLanguage",
                                              [this](const pockle::TerminalLibrary::Arguments&) {
                                                  Pockle.Terminal.print(get());
                                              },
                                              "Gets the current language."));
}

// Both pointers are tested, so a call while either is null hands the text back untranslated.
std::string inCurrentLanguage(std::string_view text) {
    return ::kivo && ::kivo->language ? ::kivo->language->get(text) : std::string(text);
}
