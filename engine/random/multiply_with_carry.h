#pragma once

#include "engine/random/generator.h"

namespace engine::random {

// Marsaglia's lag-1 multiply-with-carry: t = multiplier * x + carry; x = t mod 2^32,
// carry = t / 2^32. The multiplier should be one for which multiplier * 2^32 - 1 is a safe
// prime, so that the period is long.
class MultiplyWithCarry : public Generator {
  public:
    static constexpr std::uint32_t defaultMultiplier = 4294957665u;  // 0xffffd9e1

    explicit MultiplyWithCarry(std::uint64_t seed = 0, std::uint32_t multiplier = defaultMultiplier);

    void seed(std::uint64_t seed) override;
    std::uint32_t nextU32() override;

  private:
    std::uint32_t _x = 0;
    std::uint32_t _carry = 1;
    std::uint32_t _multiplier;
};

}  // namespace engine::random
