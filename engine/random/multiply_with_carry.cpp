#include "engine/random/multiply_with_carry.h"

namespace engine::random {

namespace {

// Spreads nearby seeds (consecutive clock seconds) across the whole state.
std::uint64_t splitMix64(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

}  // namespace

MultiplyWithCarry::MultiplyWithCarry(std::uint64_t seed, std::uint32_t multiplier) : _multiplier(multiplier) {
    this->seed(seed);
}

void MultiplyWithCarry::seed(std::uint64_t seed) {
    const std::uint64_t mixed = splitMix64(seed);
    _x = static_cast<std::uint32_t>(mixed);
    // A carry in [1, multiplier - 2] keeps clear of the two fixed points of the recurrence
    // (x = 0, carry = 0) and (x = 2^32 - 1, carry = multiplier - 1), which repeat forever.
    const std::uint32_t room = _multiplier > 2 ? _multiplier - 2 : 1;
    _carry = static_cast<std::uint32_t>((mixed >> 32) % room) + 1;
}

std::uint32_t MultiplyWithCarry::nextU32() {
    const std::uint64_t t = static_cast<std::uint64_t>(_multiplier) * _x + _carry;
    _x = static_cast<std::uint32_t>(t);
    _carry = static_cast<std::uint32_t>(t >> 32);
    return _x;
}

}  // namespace engine::random
