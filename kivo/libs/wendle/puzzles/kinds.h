#pragma once

#include <memory>
#include <string_view>

#include "engine/json.h"
#include "kivo/libs/wendle/puzzle.h"

namespace wendle::puzzles {

// The four kinds, in one fixed table: "concentric", "keypad", "pattern" and "shape". A type
// not in it, or a record its kind cannot play, gives nothing (one line).
std::unique_ptr<Puzzle> make(const Json& kitConfig, int index, const Json& record);
bool isKind(std::string_view type);
// Why a puzzle list cannot be kept ("" when it can): a list of at most a thousand records,
// each naming one of the kinds. Touches nothing but its argument, so it may run on any thread.
std::string checkList(const Json& list);

}  // namespace wendle::puzzles
