#include "engine/runtime/transitions.h"

namespace engine {

void Transitions::update(double) {}

}  // namespace engine
