#pragma once

#include <random>

#include "engine/random/generator.h"

namespace engine::random {

// The 32-bit Mersenne twister (MT19937). A seed wider than 32 bits is folded into 32.
class MersenneTwister : public Generator {
  public:
    static constexpr std::uint64_t defaultSeed = 5489;

    explicit MersenneTwister(std::uint64_t seed = defaultSeed);

    void seed(std::uint64_t seed) override;
    std::uint32_t nextU32() override;

  private:
    std::mt19937 _engine;
};

}  // namespace engine::random
