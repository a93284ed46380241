/*
 * Checks three seeded random generators through their shared Generator interface, along with the
 * process-wide one from standard(). The kinds table pairs a name with a factory, so the general
 * rules on reseeding, unit interval and inclusive range run over each class in turn. Separate
 * tests pin exact output, extreme spans and evenness on single classes. Seeds are fixed
 * throughout, so the statistical checks give the same answer on each run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/random/linear_congruential.h"
#include "engine/random/mersenne_twister.h"
#include "engine/random/multiply_with_carry.h"
#include "engine/random/standard.h"

using namespace engine::random;

namespace {

struct Kind {
    const char* name;
    // Hands back the base type, so one loop can treat the classes alike; the pointer each lambda
    // makes converts to it.
    std::function<std::unique_ptr<Generator>(std::uint64_t)> make;
};

const Kind kinds[] = {
    {"MersenneTwister", [](std::uint64_t s) { return std::make_unique<MersenneTwister>(s); }},
    {"LinearCongruential", [](std::uint64_t s) { return std::make_unique<LinearCongruential>(s); }},
    {"MultiplyWithCarry", [](std::uint64_t s) { return std::make_unique<MultiplyWithCarry>(s); }},
};

// Takes the generator by reference and moves it on by n steps, so two calls in a row give
// consecutive stretches of one sequence.
std::vector<std::uint32_t> draws(Generator& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.nextU32());
    return out;
}

}  // namespace

// Pinned so that saved puzzle set-ups and replays drawn from a seed stay the same across builds.
TEST(Generators, FirstValuesForAFixedSeedArePinned) {
    MersenneTwister mt(5489);  // the reference seed of MT19937
    EXPECT_EQ(draws(mt, 5),
              (std::vector<std::uint32_t>{3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u}));
    LinearCongruential lcg(42);
    EXPECT_EQ(draws(lcg, 5),
              (std::vector<std::uint32_t>{2440530669u, 968358053u, 1773127077u, 2707539007u, 2921212588u}));
    MultiplyWithCarry mwc(42);
    EXPECT_EQ(draws(mwc, 5),
              (std::vector<std::uint32_t>{4087478940u, 1964520614u, 3120375220u, 1516942501u, 630914788u}));
}

TEST(Generators, ReseedingRepeatsTheSequenceAndOtherSeedsDiffer) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto g = kind.make(7);
        const auto first = draws(*g, 50);
        // Fifty draws have already moved the state, so this passes only if seed() puts back
        // everything that decides the sequence.
        g->seed(7);
        EXPECT_EQ(draws(*g, 50), first);
        EXPECT_EQ(draws(*kind.make(7), 50), first);
        EXPECT_NE(draws(*kind.make(8), 50), first);
    }
}

TEST(Generators, MultiplyWithCarryNeverSticksAtAFixedPoint) {
    // Seeds that a naive seeding would turn into the all-zero state.
    for (std::uint64_t seed : {0ull, 1ull, ~0ull, 0xffffffffull}) {
        MultiplyWithCarry g(seed);
        // A set drops repeats: a generator stuck on one value would leave a size of 1, while
        // asking for more than 95 of 100 leaves room for a few chance repeats.
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 100; ++i) seen.insert(g.nextU32());
        EXPECT_GT(seen.size(), 95u) << seed;
    }
}

TEST(Generators, NextDoubleStaysInTheHalfOpenUnitInterval) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto g = kind.make(3);
        // Starting at the opposite ends makes the first draw replace both. Of 20000 even draws
        // about 200 fall below 0.01 and 200 above 0.99, so a miss means an end is not reached.
        double lowest = 1, highest = 0;
        for (int i = 0; i < 20000; ++i) {
            const double d = g->nextDouble();
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, 1.0);
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
        }
        EXPECT_LT(lowest, 0.01);
        EXPECT_GT(highest, 0.99);
    }
}

TEST(Generators, RangeIsInclusiveAndNeverOutside) {
    struct Case {
        std::int64_t lo, hi;
    };
    const Case cases[] = {{0, 1}, {1, 6}, {-5, 5}, {3, 3}, {10, 1}, {-100, -90}};
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.lo) + ".." + std::to_string(c.hi));
            auto g = kind.make(11);
            // The bounds may come reversed, as in {10, 1}. range() gets them as they are, and only
            // the expectations use the sorted pair.
            const std::int64_t lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
            std::set<std::int64_t> seen;
            for (int i = 0; i < 2000; ++i) {
                const auto v = g->range(c.lo, c.hi);
                ASSERT_GE(v, lo);
                ASSERT_LE(v, hi);
                seen.insert(v);
            }
            // Each value must turn up, both ends included: -5 to 5 has 11 values with about 180
            // draws for each, and 3 to 3 has just one.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1));
        }
    }
}

TEST(Generators, RangeCopesWithTheWidestSpans) {
    MultiplyWithCarry g(5);
    // This span holds 2^64 values, one more than a 64-bit count can express, so a plain hi - lo +
    // 1 would not fit.
    const std::int64_t lo = INT64_MIN, hi = INT64_MAX;
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const auto v = g.range(lo, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 200; ++i) {
        const auto v = g.range(0, 0x1ffffffffll);  // wider than one 32-bit draw
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 0x1ffffffffll);
    }
}

TEST(Generators, RangeIsRoughlyUniform) {
    MersenneTwister g(99);
    int counts[6] = {};
    const int n = 60000;
    // Relies on range() being inclusive: 1 to 6 becomes index 0 to 5.
    for (int i = 0; i < n; ++i) ++counts[g.range(1, 6) - 1];
    // Allows 10000 plus or minus 1000 for each face, about eleven standard deviations for a fair
    // generator.
    for (int c : counts) EXPECT_NEAR(c, n / 6, n / 60);
}

TEST(Generators, StandardIsOneSharedGenerator) {
    standard().seed(123);
    const auto a = standard().nextU32();
    // Seeds through a separate call to standard(), so the repeated value shows that both calls
    // reach the same state.
    standard().seed(123);
    EXPECT_EQ(standard().nextU32(), a);
    EXPECT_EQ(&standard(), &standard());
}
