#include "kivo/stage/props/visuals/prop_visuals.h"

#include <algorithm>

#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/stage.h"

namespace prop_visuals {

std::string stageFolder(const Prop& prop) {
    if (!prop.getStage()) return "";
    std::string folder = prop.getStage()->getPath();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

engine::display::Group* stageLayer(const Prop& prop) {
    return prop.getStage() ? prop.getStage()->getVisual().get() : nullptr;
}

}  // namespace prop_visuals

const std::map<std::string, PropVisuals::Factory, std::less<>>& PropVisuals::table() {
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"animation", prop_visuals::newAnimation}, {"emitter", prop_visuals::newEmitter},
        {"group", prop_visuals::newGroup},         {"label", prop_visuals::newLabel},
        {"shape", prop_visuals::newShape},         {"sprite", prop_visuals::newSprite},
        {"states", prop_visuals::newStates},       {"textField", prop_visuals::newTextField},
        {"texture", prop_visuals::newTexture},     {"video", prop_visuals::newVideo},
    };
    return factories;
}

bool PropVisuals::has(std::string_view type) {
    return table().find(type) != table().end();
}

engine::display::DisplayObjectPtr PropVisuals::make(std::string_view type, Json& visualDefinition,
                                                    Prop& prop) {
    auto it = table().find(type);
    return it == table().end() ? nullptr : it->second(visualDefinition, prop);
}
