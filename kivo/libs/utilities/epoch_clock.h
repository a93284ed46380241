#pragma once

#include <cstdint>
#include <functional>

namespace pockle {

// Whole seconds since the epoch, as stamped into save headers and item records.
std::int64_t epochSeconds();

// Tests pin the wall clock so stamped files can be compared byte for byte; empty restores it.
void setEpochSecondsForTesting(std::function<std::int64_t()> source);

}  // namespace pockle
