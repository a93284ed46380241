/*
 * Gives the wall clock's seconds, unless setEpochSecondsForTesting has put a function in the one
 * process-wide slot, which epochSeconds checks first.
 */
#include "kivo/libs/utilities/epoch_clock.h"

#include <ctime>

namespace pockle {
namespace {
std::function<std::int64_t()>& source() {
    static std::function<std::int64_t()> s;
    return s;
}
}  // namespace

std::int64_t epochSeconds() {
    if (auto& s = source()) return s();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void setEpochSecondsForTesting(std::function<std::int64_t()> s) {
    source() = std::move(s);
}

}  // namespace pockle
