#pragma once

#include <string_view>

#include "engine/json.h"

namespace engine {

// Anything whose properties can be read and set by name: display objects (props copy their
// definition keys onto them), and whatever transitions animate.
class PropertyTarget {
  public:
    virtual ~PropertyTarget() = default;
    virtual bool hasProperty(std::string_view name) const = 0;
    // null for an unknown property.
    virtual Json get(std::string_view name) const = 0;
    // false for an unknown property or a value of the wrong kind.
    virtual bool set(std::string_view name, const Json& value) = 0;
};

}  // namespace engine
