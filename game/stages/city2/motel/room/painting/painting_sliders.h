#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

class Prop;
class Stage;

// The painting's sliders, drawn where they stand in both the painting and its close-up.
namespace motel_painting {

inline constexpr const char* kPuzzle = "city2-motel-room-painting-puzzle";

std::string positionFlag(std::size_t n);
// Each slider's stored position (1 to N), drawn at random and stored when missing; the n-th
// prop is moved to the content centre plus entry p of the offsets.
std::vector<int> place(Stage& stage, const std::vector<Prop*>& sliders, const std::vector<Json>& offsets);
double offsetAt(const std::vector<Json>& offsets, int position);

}  // namespace motel_painting
