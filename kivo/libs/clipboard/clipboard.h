#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace pockle {

// Pockle.Clipboard: the system clipboard through the engine's, on every profile that has one
// (Linux and the other desktops, phones). The web, TV and the console have no route.
class ClipboardLibrary {
  public:
    // Given {string, url}, both holding the pasted text.
    using PasteCallback = std::function<void(const Json& pasted)>;

    static ClipboardLibrary& instance();

    void init(const Json& options = Json::object()) { _options = options; }
    // True only when the text is now on the clipboard.
    bool copy(std::string_view text);
    // A value that is not text does nothing and gives nothing.
    std::optional<bool> copyValue(const Json& value);
    // Calls back with the clipboard's text and gives true; false without a route or a text.
    bool paste(const PasteCallback& callback);
    // Whether this profile has a clipboard route at all.
    static bool hasRoute();
    void destroy() {}

  private:
    Json _options = Json::object();
};

}  // namespace pockle
