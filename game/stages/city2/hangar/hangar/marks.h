#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

class Prop;
class Stage;

// The sign lamps and crate markings that the floor mirrors from its sign and crate puzzles.
namespace hangar_marks {

// Where the sign and crate puzzles keep them.
inline constexpr const char* kSigns = "city2-hangar-hangar-signs";
inline constexpr const char* kCrates = "city2-hangar-hangar-crates";
// The flag of crate n's marking, in kCrates.
std::string crateFlag(int n);

// The stored sign lamps, stored back as fifteen dark ones when missing or not a list of fifteen.
Json lamps(Stage& stage);
// Each sign lit (alpha 1) or dark (alpha 0.01) as the lamps say.
void showLamps(const std::vector<Prop*>& signs, const Json& lamps);
// Each crate in its stored state, else in its defined "initialState" (crates in index order).
void restoreCrates(const Stage& stage, const std::vector<Prop*>& crates);

}  // namespace hangar_marks
