#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/display/display_object.h"
#include "engine/json.h"

class Prop;

// The visual factories by visual type (the names of `Props`). A factory makes the prop's display
// object from its visual definition, may write into the definition (hotspot, measured size,
// frame lists) and onto the prop (sequences, states), and returns nullptr when it makes nothing.
class PropVisuals {
  public:
    using Factory = std::function<engine::display::DisplayObjectPtr(Json& visualDefinition, Prop& prop)>;

    static bool has(std::string_view type);
    // nullptr for an unknown type.
    static engine::display::DisplayObjectPtr make(std::string_view type, Json& visualDefinition, Prop& prop);
    static const std::map<std::string, Factory, std::less<>>& table();
};
