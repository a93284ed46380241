#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

class Stage;

// The hand steps of the motel's gauges, kept in the close-up's namespace and shared by the wall
// and the close-up.
namespace gauges {

inline constexpr const char* kIndividual = "city2-motel-gauges-individual";

struct Rotations {
    std::vector<double> red;
    std::vector<double> black;
    const std::vector<double>& of(const std::string& colour) const { return colour == "red" ? red : black; }
};
Rotations readRotations(const Stage& stage);

// The stored steps of gauge n ({red, black}, counted from 1), drawn at random when unset or
// unreadable, and written back.
Json steps(Stage& stage, int gauge, const Rotations& rotations);
// The angle of a colour's step, the first angle for a step out of range.
double angleAt(const Rotations& rotations, const std::string& colour, const Json& steps);

}  // namespace gauges
