#pragma once

#include "engine/render/colour.h"

// The front end's element colours as drawn: the primary (highlight) colour, and any colour passed
// through the grayscale or sepia mode, always on a copy.
namespace frontend_colours {

engine::render::Rgba primary();
engine::render::Rgba modeColour(engine::render::Rgba colour);

}  // namespace frontend_colours
