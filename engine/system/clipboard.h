#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::system {

// The system clipboard through SDL; needs the video subsystem. false / nullopt (one line) when
// there is no clipboard to use.
bool setClipboardText(std::string_view text);
std::optional<std::string> clipboardText();

}  // namespace engine::system
