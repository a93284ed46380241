/*
 * Copies text to and reads it from the system clipboard on five named platforms; elsewhere both
 * copy and paste answer false without calling the engine.
 */
#include "kivo/libs/clipboard/clipboard.h"

#include "engine/platform/profile.h"
#include "engine/system/clipboard.h"

namespace pockle {

ClipboardLibrary& ClipboardLibrary::instance() {
    static ClipboardLibrary library;
    return library;
}

bool ClipboardLibrary::hasRoute() {
    const std::string& p = engine::platform().platform;
    return p == "linux" || p == "macos" || p == "win32" || p == "ios" || p == "android";
}

bool ClipboardLibrary::copy(std::string_view text) {
    if (!hasRoute()) return false;
    return engine::system::setClipboardText(text);
}

// Nothing means the value wasn't a string; false means the copy itself failed.
std::optional<bool> ClipboardLibrary::copyValue(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return copy(std::string_view(value.get_ref<const std::string&>()));
}

bool ClipboardLibrary::paste(const PasteCallback& callback) {
    if (!hasRoute()) return false;
    auto text = engine::system::clipboardText();
    if (!text) return false;
    // Runs before paste returns, with the same text under both keys.
    if (callback) callback(Json{{"string", *text}, {"url", *text}});
    return true;
}

}  // namespace pockle
