#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace pockle {

// One typed command line: the command name and its arguments (texts and booleans).
struct TerminalLine {
    std::string name;
    std::vector<Json> arguments;
};

// Splits a line at white space, joins quoted runs ('...' or "..."; a closing quote after an
// odd number of backslashes does not close), strips one outer quote from each word, turns
// "true"/"false" into booleans and ends the arguments at the first "nil". An unmatched quote
// drops the words from it on and prints "Missing matching quote for ...". Nothing for a line
// without words.
std::optional<TerminalLine> parseTerminalLine(std::string_view line);

}  // namespace pockle
