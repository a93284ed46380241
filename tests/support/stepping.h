#pragma once

#include "engine/runtime/runtime.h"

namespace testing_support {

// Advances the runtime clock by n frames, as the game loop would.
inline void stepFrames(int n) {
    for (int i = 0; i < n; ++i) engine::runtime().step();
}

}  // namespace testing_support
