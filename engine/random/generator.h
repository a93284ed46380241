#pragma once

#include <cstdint>

namespace engine::random {

// A seedable pseudo-random source. Subclasses supply the raw 32-bit stream; the same seed always
// gives the same sequence, on every platform (no std::uniform_*_distribution, whose output is
// implementation-defined).
class Generator {
  public:
    virtual ~Generator() = default;

    virtual void seed(std::uint64_t seed) = 0;
    virtual std::uint32_t nextU32() = 0;

    // Uniform in [0, 1), 53 bits of resolution.
    double nextDouble();
    // Uniform whole number from lo to hi, both included; the bounds may come in either order.
    std::int64_t range(std::int64_t lo, std::int64_t hi);

  private:
    std::uint64_t nextU64();
};

}  // namespace engine::random
