#pragma once

#include <string_view>

#include "engine/files/files.h"

// The custom screen effects: every "<name>.json" definition (with its "<name>.frag") under
// kivo/assets/shaders/ and then game/shaders/ is registered with the renderer as
// "filter.custom.<name>" (its category in place of "filter" if it names another), so a game
// effect replaces the framework's of the same name.
class ScreenEffects {
  public:
    // Reads both folders of the resources; the number of effects registered. A broken
    // definition prints one line and is skipped. Reading again re-registers.
    static int loadAll();
    // Reads one folder; a missing folder registers nothing and prints nothing.
    static int loadFolder(const engine::files::Path& folder);
};
