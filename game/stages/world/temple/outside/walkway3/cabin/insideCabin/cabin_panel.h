#pragma once

#include <string>

#include "engine/json.h"

class Prop;
class Stage;

// The cabin's slider panel, seen whole inside the cabin and close up in its puzzle.
namespace cabin_panel {

inline constexpr const char* kPuzzle = "world-temple-outside-walkway3-cabin-insideCabin-puzzle";
// The solved flag lives in a namespace of its own, "cabinInside", that names no stage.
inline constexpr const char* kUnlocked = "world-temple-outside-walkway3-cabin-cabinInside-puzzle";

// "slider-" + the slider's position field + "-state".
std::string stateFlag(const Prop& slider);
// The stored end of a slider, 0 or 1 (0 when unset or unreadable).
int stateOf(Stage& stage, const Prop& slider);
bool unlocked(Stage& stage);

}  // namespace cabin_panel
