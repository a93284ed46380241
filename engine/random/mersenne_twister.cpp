/*
 * Wraps the standard library's engine, whose output the C++ standard fixes.
 */
#include "engine/random/mersenne_twister.h"

namespace engine::random {

MersenneTwister::MersenneTwister(std::uint64_t seed) {
    this->seed(seed);
}

void MersenneTwister::seed(std::uint64_t seed) {
    // XOR lets the high half count too: 0x100000002 becomes 3.
    _engine.seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
}

std::uint32_t MersenneTwister::nextU32() {
    return static_cast<std::uint32_t>(_engine());
}

}  // namespace engine::random
