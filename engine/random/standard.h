#pragma once

#include "engine/random/mersenne_twister.h"

namespace engine::random {

// The process-wide standard generator: code that wants "any" random number without its own
// generator draws from here. Pockle.Random seeds it (and std::srand) together with its own.
MersenneTwister& standard();

}  // namespace engine::random
