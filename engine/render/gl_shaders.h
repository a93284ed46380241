#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/effect.h"

namespace engine::render::shaders {

const char* vertexSource();
// The fragment program of a built-in (everything but Custom).
const char* fragmentSource(Program program);
// A custom effect's fragment program: our prelude, its source, and the entry point.
std::string customFragmentSource(const EffectDefinition& definition);

}  // namespace engine::render::shaders
