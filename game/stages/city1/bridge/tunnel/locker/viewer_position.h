#pragma once

#include "engine/json.h"

class Prop;
class Stage;

// The locker's viewer, which the tunnel, the locker and its puzzle all show.
namespace tunnel {

inline constexpr const char* kLocker = "city1-bridge-tunnel-locker";

// The light the viewer rests on: "viewerIndex", or 1 while unset or out of range.
int viewerLight(const Stage& stage, int lights);
// Places the viewer at the content centre plus the light's entry of positions ([x, y] pairs);
// an entry that is not a pair leaves it where it is.
void placeViewer(Prop& viewer, const Json& positions, int light);

}  // namespace tunnel
