/*
 * Keeps a table from alias to font and picks the system fonts. registerNativeFonts fills it from
 * the installed fonts and sets systemFont and systemFontBold, which other code reads directly, so
 * it has to run before they are used.
 */
#include "kivo/libs/fonts/fonts.h"

#include "engine/log.h"
#include "engine/platform/profile.h"
#include "kivo/libs/fonts/system_fonts.h"

namespace pockle {

FontsLibrary& FontsLibrary::instance() {
    static FontsLibrary library;
    return library;
}

void FontsLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
}

const std::string& FontsLibrary::registerFont(std::string_view alias, std::string_view font) {
    auto it = _fonts.find(alias);
    if (it == _fonts.end()) it = _fonts.emplace(std::string(alias), std::string()).first;
    it->second = font;
    // The reference points into the map and shows the new value if the alias is registered again.
    return it->second;
}

std::optional<std::string> FontsLibrary::get(std::string_view alias) const {
    if (alias.empty()) return std::nullopt;
    std::string key(alias);
    // On the console "title" becomes "title-switch" if that is registered and otherwise stays
    // "title". An alias already containing "switch" is looked up as it is.
    if (engine::platform().platform == "nx64" && key.find("switch") == std::string::npos) {
        std::string variant = key + "-switch";
        if (_fonts.count(variant)) key = variant;
    }
    auto it = _fonts.find(key);
    return it == _fonts.end() ? key : it->second;
}

void FontsLibrary::registerNativeFonts() {
    std::string regular, bold;
    for (const auto& font : installedFonts()) {
        registerFont(font.name, font.file.string());
        if (font.name == kSystemFontName) regular = font.file.string();
        if (font.name == kSystemFontBoldName) bold = font.file.string();
    }
    // Regular is settled before bold, since a missing bold font falls back to it.
    if (regular.empty()) {
        engine::print(std::string("File error: system font ") + kSystemFontName + " is not installed");
        regular = kSystemFontName;
    }
    if (bold.empty()) {
        engine::print(std::string("File error: system font ") + kSystemFontBoldName + " is not installed");
        bold = regular;
    }
    systemFont = regular;
    systemFontBold = bold;
    registerFont("systemFont", systemFont);
    registerFont("systemFontBold", systemFontBold);
}

std::vector<std::string> FontsLibrary::list() const {
    std::vector<std::string> aliases;
    aliases.reserve(_fonts.size());
    for (const auto& [alias, font] : _fonts) aliases.push_back(alias);
    return aliases;
}

}  // namespace pockle
