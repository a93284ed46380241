#pragma once

#include "engine/display/display_object.h"
#include "engine/json.h"
#include "kivo/stage/prop.h"

// One factory per visual type; each makes the prop's display object from its visual definition
// (which it may fill in) or returns nullptr. Held by name in `PropVisuals`.
namespace prop_visuals {

using engine::display::DisplayObjectPtr;

DisplayObjectPtr newAnimation(Json& v, Prop& prop);
DisplayObjectPtr newEmitter(Json& v, Prop& prop);
DisplayObjectPtr newGroup(Json& v, Prop& prop);
DisplayObjectPtr newLabel(Json& v, Prop& prop);
DisplayObjectPtr newShape(Json& v, Prop& prop);
DisplayObjectPtr newSprite(Json& v, Prop& prop);
DisplayObjectPtr newStates(Json& v, Prop& prop);
DisplayObjectPtr newTextField(Json& v, Prop& prop);
DisplayObjectPtr newTexture(Json& v, Prop& prop);
DisplayObjectPtr newVideo(Json& v, Prop& prop);

// The stage folder of the prop ("" without a stage), with "/" between folders.
std::string stageFolder(const Prop& prop);
// The stage's display group, or nullptr.
engine::display::Group* stageLayer(const Prop& prop);
// The fill colour (`fillColor`, else `fillColour`) and the stroke colour (`strokeColor`, else
// `strokeColour`) of a visual definition on a shape: component lists or hex texts, hex texts
// written back as components. Anything else is left alone.
// A colour that is not one is reported by the reader's line.
void applyColours(Json& v, engine::display::DisplayObject& object, const DataReader& read);

}  // namespace prop_visuals
