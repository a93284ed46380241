#include "kivo/services/fonts.h"

#include <optional>
#include <string>

#include "kivo/core/config.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"

namespace {

constexpr const char* kRegular = "kivo/assets/fonts/OpenDyslexic3-Regular.ttf";
constexpr const char* kBold = "kivo/assets/fonts/OpenDyslexic3-Bold.ttf";
constexpr const char* kGameFonts = "game/fonts/";

// The file of an installed font, which registerNativeFonts put under its own name.
std::optional<std::string> installedFile(const std::string& name) {
    auto font = Pockle.Fonts.get(name);
    if (font && *font != name) return font;
    return std::nullopt;
}

// A name of fonts.cfg: its file below game/fonts/ when there is one, else an installed font of
// that name (Debian's DejaVu, say), else the path below game/fonts/ as written, which the text
// code reports once when it cannot open it.
std::string gameFont(const std::string& name) {
    const std::string file = kGameFonts + name;
    if (resourceExists(file)) return file;
    return installedFile(name).value_or(file);
}

void registerAliases(const Json& record, std::string_view within = {}) {
    const DataReader reader(record, "game/config/fonts.cfg", {}, nullptr, within);
    for (const auto& [alias, font] : record.items()) {
        if (within.empty() && alias == "fonts" && font.is_object()) continue;
        if (auto file = reader.optionalText(alias)) Pockle.Fonts.registerFont(alias, gameFont(*file));
    }
}

}  // namespace

Fonts::Fonts() : Fonts(readGameConfig("fonts")) {}

Fonts::Fonts(const Json& config) {
    Pockle.Fonts.registerNativeFonts();
    Pockle.Fonts.registerFont("openDyslexic", openDyslexicFile(false));
    Pockle.Fonts.registerFont("openDyslexic-bold", openDyslexicFile(true));
    if (!config.is_object()) return;
    // An older form kept the aliases under "fonts".
    if (auto it = config.find("fonts"); it != config.end() && it->is_object()) registerAliases(*it, "fonts");
    registerAliases(config);
}

std::string Fonts::openDyslexicFile(bool bold) {
    const char* own = bold ? kBold : kRegular;
    if (resourceExists(own)) return own;
    return installedFile(bold ? "OpenDyslexic-Bold" : "OpenDyslexic-Regular").value_or(own);
}

std::string Fonts::get(std::string_view alias, bool staticFont) const {
    if (!staticFont && settingOn("accessibilityOpenDyslexicFontEnabled"))
        return Pockle.Fonts.get("openDyslexic").value_or(kRegular);
    return Pockle.Fonts.get(alias).value_or("");
}
