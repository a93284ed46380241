#pragma once

#include <functional>
#include <string>

class Stage;

// The bar's five puzzles each hide one of the hall keys in a small hatch.
namespace bar_hatch {

// The item the stage's "key" prop gives (empty when it has none).
std::string keyItem(Stage& stage);

// The plain hatch: shown, then hidden again once its key has been taken, else the key shows.
void open(Stage& stage);

// Solved: the flag is written at once, the hatch opens with its sound 750 ms later (a stage
// timer, so leaving first leaves it to open at the next build).
void solve(Stage& stage, std::function<void()> open);

// At build: a solved hatch open at once without sound, a locked one hidden with its key.
void build(Stage& stage, const std::function<void()>& open);

}  // namespace bar_hatch
