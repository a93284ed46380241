#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"

// Reading a puzzle record defensively: the list comes from the network.
namespace wendle::puzzles::record {

// A whole number clamped into lo..hi; nothing when the field is missing or not a whole number.
std::optional<int> clampedCount(const Json& record, const char* key, int lo, int hi);
// A list of distinct whole numbers, each from 1 to pieces, at least one and at most pieces long
// (every other list can never be completed); nothing otherwise.
std::optional<std::vector<int>> pieceSequence(const Json& record, int pieces);
// Prints the one line about a record that gives no puzzle, and answers nothing.
std::nullptr_t refuse(int index, const Json& record, const std::string& why);

}  // namespace wendle::puzzles::record
