#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/stage/prop.h"

// The prop kinds by visual type: "animation", "emitter", "group", "label", "shape", "sprite",
// "states", "textField", "texture", "video". A stage makes its props through this table only.
class Props {
  public:
    using Factory = std::function<std::unique_ptr<Prop>(
        std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)>;

    static bool has(std::string_view type);
    // The kind named by definition.visual.type; nullptr when the type is unknown.
    static std::unique_ptr<Prop> make(std::string_view id, Stage* stage, const Json& definition,
                                      std::string_view baseDirectory = "game");
    // The kind for a type name; nullptr when unknown.
    static std::unique_ptr<Prop> make(std::string_view type, std::string_view id, Stage* stage,
                                      const Json& definition, std::string_view baseDirectory);
    static const std::map<std::string, Factory, std::less<>>& table();
};
