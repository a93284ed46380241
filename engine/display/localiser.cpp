/*
 * Holds one hook for the whole program in a function-local static, built on first use with both
 * functions empty.
 */
#include "engine/display/localiser.h"

#include <utility>

namespace engine::display {

namespace {
Localiser& current() {
    static Localiser hook;
    return hook;
}
}  // namespace

void setLocaliser(Localiser localiser) {
    current() = std::move(localiser);
}

const Localiser& localiser() {
    return current();
}

}  // namespace engine::display
