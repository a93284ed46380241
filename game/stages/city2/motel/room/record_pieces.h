#pragma once

#include <string>

#include "engine/json.h"

class Prop;
class Stage;

// Where the four record pieces lie on the room's desk, shared by the desk and the room's view of it.
namespace motel_record {

inline constexpr const char* kDesk = "city2-motel-room-desk";

std::string positionFlag(int n);
// Keeps (x, y) so that at most (1 - 2 * factor) of the piece's drawn size sticks out of the
// content area.
Json constrainPosition(double x, double y, const Prop& piece, double factor);
// The stored position of piece n, or a random one clamped by the factor and stored at once.
Json positionOf(Stage& stage, int n, const Prop& piece, double factor);

}  // namespace motel_record
