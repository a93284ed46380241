#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pockle {

// prefix followed by a random whole number from 1 to the current wall-clock second, drawn from
// the process-wide standard generator (std::rand, which Pockle.Random seeds) until the name is
// not taken.
std::string generateFreeName(std::string_view prefix, const std::function<bool(const std::string&)>& taken);

}  // namespace pockle
