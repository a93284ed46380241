/*
 * Advances a 64-bit state by one multiply and one add per draw, so equal seeds and constants
 * replay the same sequence.
 */
#include "engine/random/linear_congruential.h"

namespace engine::random {

LinearCongruential::LinearCongruential(std::uint64_t seed, std::uint64_t multiplier, std::uint64_t increment)
    : _multiplier(multiplier), _increment(increment) {
    this->seed(seed);
}

void LinearCongruential::seed(std::uint64_t seed) {
    _state = seed;
}

std::uint32_t LinearCongruential::nextU32() {
    // Unsigned overflow performs the mod 2^64.
    _state = _state * _multiplier + _increment;
    return static_cast<std::uint32_t>(_state >> 32);
}

}  // namespace engine::random
