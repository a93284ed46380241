#pragma once

#include <string>
#include <string_view>

#include "engine/display/display_object.h"
#include "engine/json.h"

class Stage;

// The colour-mode filter, mask and custom effect as props apply them to their display objects.
// The core offers the same three operations for everything else; props keep theirs here so a
// visual factory needs nothing but the settings and the resources.
namespace prop_effects {

// Pixelate, sepia, grayscale or none, by the graphics settings. asPartOfStage: the stage's own
// snapshot takes the filter when "graphicsUseSnapshots" is on, so the object is left alone.
void applyModeFilter(const engine::display::DisplayObjectPtr& object, bool asPartOfStage = false);

// A record {path, isAbsolutePath}: the path is taken inside stageFolder unless absolute. A text:
// the image's "-mask" companion with the image-variant suffix in use. Nothing without a file.
void applyMask(const engine::display::DisplayObjectPtr& object, const Json& mask,
               std::string_view stageFolder);

// An effect name or a record {name, parameters...}: the definition from game/shaders/ or
// kivo/assets/shaders/ becomes the object's fill effect; an unknown name changes nothing.
void applyShader(const engine::display::DisplayObjectPtr& object, const Json& shader);

}  // namespace prop_effects
