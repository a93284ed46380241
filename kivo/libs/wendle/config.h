#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/render/colour.h"

// The splash configuration: "wendle.cfg" (or the record given to build) with every missing key
// taken from the defaults. Keys are read by dotted path ("text.title").
namespace wendle::config {

// The default record, nested as the file is ("text": {"title": ...}).
const Json& defaults();
// given with each missing key, or one of the wrong kind, filled from the defaults; anything but
// an object counts as empty.
Json withDefaults(const Json& given);
// "wendle.cfg" at the top of the resources; an empty record when missing or undecodable.
Json readFile();

const Json& at(const Json& config, std::string_view dotted);
double number(const Json& config, std::string_view dotted, double fallback = 0);
bool flag(const Json& config, std::string_view dotted);
std::string text(const Json& config, std::string_view dotted);
// A list of 3 or 4 numbers from 0 to 1; white when it is anything else.
engine::render::Rgba colour(const Json& value);

// Where the puzzle list comes from: a configured puzzleURL, else the services' address with the
// list's path; nothing when neither is set, so no request is made.
std::optional<std::string> puzzleAddress(const Json& given);

}  // namespace wendle::config
