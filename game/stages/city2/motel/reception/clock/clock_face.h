#pragma once

#include <cmath>

namespace motel_clock {

// Hand angles compared as directions on the face: a hand stored as 360 points at 12 as 0 does.
inline bool sameDirection(double a, double b) {
    return std::fmod(std::fmod(a - b, 360) + 360, 360) == 0;
}

}  // namespace motel_clock
