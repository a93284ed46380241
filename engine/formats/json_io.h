#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/files.h"
#include "engine/json.h"

namespace engine {

// Outside data (downloads, imports, saves, stage definitions) may be damaged or hostile: nesting
// deeper than this is refused, so that no later copy, comparison or write of the value can
// exhaust the stack.
inline constexpr int kMaxJsonDepth = 256;

// Why a text did not decode: the byte where it stopped and a readable reason.
struct JsonDecodeError {
    std::size_t byte = 0;
    std::string reason;
};

// Parses JSON text, nesting bounded by kMaxJsonDepth; nullopt on invalid text (the reason in
// *error when given). Never throws.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);
// The same with the byte of the failure. With wholeText false only the value at the start of the
// text counts and whatever follows it is ignored.
std::optional<Json> parseJson(std::string_view text, JsonDecodeError& error, bool wholeText = true);

// Reads and parses a JSON file; prints one "File error: ..." line when it is missing, unreadable
// or not valid JSON.
std::optional<Json> readJsonFile(const files::Path& path);
// The same, silent when the file is absent (optional configuration).
std::optional<Json> readJsonFileIfExists(const files::Path& path);

}  // namespace engine
