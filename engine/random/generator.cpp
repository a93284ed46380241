#include "engine/random/generator.h"

#include <utility>

namespace engine::random {

double Generator::nextDouble() {
    const std::uint64_t high = nextU32() >> 5;                            // 27 bits
    const std::uint64_t low = nextU32() >> 6;                             // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

std::uint64_t Generator::nextU64() {
    const std::uint64_t high = nextU32();
    return (high << 32) | nextU32();
}

std::int64_t Generator::range(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    // Work in unsigned arithmetic so that the span of the widest ranges cannot overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    if (span == 0) return lo;
    std::uint64_t offset;
    if (span < 0xffffffffull) {
        // Rejection keeps the draw unbiased: drop the top partial bucket of the 32-bit stream.
        const std::uint64_t buckets = span + 1;
        const std::uint64_t limit = (0x100000000ull / buckets) * buckets;
        std::uint64_t draw;
        do {
            draw = nextU32();
        } while (draw >= limit);
        offset = draw % buckets;
    } else if (span == ~0ull) {
        offset = nextU64();
    } else {
        const std::uint64_t buckets = span + 1;
        const std::uint64_t limit = ~0ull - (~0ull % buckets);
        std::uint64_t draw;
        do {
            draw = nextU64();
        } while (draw >= limit);
        offset = draw % buckets;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

}  // namespace engine::random
