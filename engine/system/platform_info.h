#pragma once

#include "engine/platform/profile.h"

namespace engine::system {

// Fills what the running system knows into a profile: the graphics renderer from the current GL
// context when it is still empty, and for a native Linux profile the processor architecture and
// the operating system's version (uname). Other fields of an emulated profile (--platform NAME)
// stay, so the game keeps seeing the platform it emulates.
void fillPlatformInfo(PlatformProfile& profile);

}  // namespace engine::system
