#pragma once

#include "engine/random/generator.h"

namespace engine::random {

// A 64-bit linear congruential generator, state = state * multiplier + increment (mod 2^64),
// answering the high 32 bits of the state (the low bits of a power-of-two LCG are weak).
class LinearCongruential : public Generator {
  public:
    // Knuth's MMIX constants.
    static constexpr std::uint64_t defaultMultiplier = 6364136223846793005ull;
    static constexpr std::uint64_t defaultIncrement = 1442695040888963407ull;

    explicit LinearCongruential(std::uint64_t seed = 0, std::uint64_t multiplier = defaultMultiplier,
                                std::uint64_t increment = defaultIncrement);

    void seed(std::uint64_t seed) override;
    std::uint32_t nextU32() override;

  private:
    std::uint64_t _state = 0;
    std::uint64_t _multiplier;
    std::uint64_t _increment;
};

}  // namespace engine::random
