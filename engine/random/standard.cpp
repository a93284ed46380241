/*
 * Builds the shared generator on the first call, with its default seed.
 */
#include "engine/random/standard.h"

namespace engine::random {

MersenneTwister& standard() {
    static MersenneTwister generator;
    return generator;
}

}  // namespace engine::random
