#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard alphabet, padded, no line breaks.
std::string base64Encode(std::string_view bytes);
// nullopt for text that is not valid Base64 (wrong characters, length or padding). Whitespace
// (line breaks) is skipped.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine
