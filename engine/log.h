#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Prints one line to standard output (the game's console). Every expected problem is reported
// through here as a single line ("File error: ...", "Network error: ...").
void print(std::string_view line);

// Tests capture printed lines; an empty hook restores plain printing.
using PrintHook = std::function<void(std::string_view line)>;
void setPrintHook(PrintHook hook);

}  // namespace engine
