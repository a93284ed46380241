#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace pockle {

// Font aliases to fonts. A font is a font file's path or the name of one of the platform's fonts;
// on Linux a platform font is registered as its file's path, so text code can always open it.
class FontsLibrary {
  public:
    static FontsLibrary& instance();

    void init(const Json& options = Json::object());
    void destroy() {}

    // `register` is a C++ keyword, hence the longer name. Replaces an earlier font of the alias.
    const std::string& registerFont(std::string_view alias, std::string_view font);
    // On the console a registered "<alias>-switch" is preferred. An unknown alias passes through
    // unchanged; no alias gives no value.
    std::optional<std::string> get(std::string_view alias) const;
    // Every installed font under its own name, then "systemFont" and "systemFontBold".
    void registerNativeFonts();
    std::vector<std::string> list() const;

    std::string systemFont;
    std::string systemFontBold;

    const Json& options() const { return _options; }

  private:
    Json _options = Json::object();
    std::map<std::string, std::string, std::less<>> _fonts;
};

}  // namespace pockle
