#pragma once

#include <string_view>

namespace engine::easing {

// Maps progress 0..1 to eased progress; every curve gives exactly 0 at 0 and 1 at 1.
using Function = double (*)(double t);

// "linear", "inQuad", "outQuad", "inOutQuad" and the same forms of cubic, quart, quint, sine,
// expo, circ, back, elastic and bounce. A leading "easing." is accepted ("easing.inOutQuad").
// nullptr for an unknown name.
Function byName(std::string_view name);

double linear(double t);

}  // namespace engine::easing
