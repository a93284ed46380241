#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/formats/json_io.h"
#include "engine/json.h"

namespace pockle {

// Saved files come from disk and may be damaged in any way; nesting deeper than this is refused
// so that a hostile file cannot exhaust the stack when the value is later written back.
inline constexpr int kMaxJsonDepth = engine::kMaxJsonDepth;

// The whole text must be one JSON value (white space around it allowed). Never throws.
std::optional<Json> decodeJsonText(std::string_view text);
// The JSON value at the start of the text (leading white space skipped); whatever follows it is
// ignored. Never throws.
std::optional<Json> decodeLeadingJson(std::string_view text);
// Compact JSON text. Text that is not valid UTF-8 is written with replacement characters instead
// of throwing.
std::string encodeJsonText(const Json& value);

// A text that reads as a number ("12", " -3.5 ", "1e3", "0x1F"), as a JSON number: an integer when
// it is whole and fits, else a double. nullopt for anything else, infinities and NaN included.
std::optional<Json> numberFromText(std::string_view text);

}  // namespace pockle
