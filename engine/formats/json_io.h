#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/files/files.h"
#include "engine/json.h"

namespace engine {

// Parses JSON text; nullopt on invalid text (the reason in *error when given). Never throws.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Reads and parses a JSON file; prints one "File error: ..." line when it is missing, unreadable
// or not valid JSON.
std::optional<Json> readJsonFile(const files::Path& path);
// The same, silent when the file is absent (optional configuration).
std::optional<Json> readJsonFileIfExists(const files::Path& path);

}  // namespace engine
