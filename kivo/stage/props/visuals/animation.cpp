#include "kivo/stage/props/animation.h"

#include "engine/display/factory.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

DisplayObjectPtr newAnimation(Json& v, Prop& prop) {
    const double width = v.value("width", 10.0);
    const double height = v.value("height", 10.0);
    auto rect = engine::display::newRect(stageLayer(prop), 0, 0, width, height);
    const std::string path = v.value("path", std::string());
    if (!path.empty()) {
        const std::string folder = stageFolder(prop);
        auto image = engine::display::Image::fromFile(folder.empty() ? path : folder + "/" + path);
        if (!image->isStandIn()) rect->setFill(image->fill());
    }
    if (auto* animation = dynamic_cast<Animation*>(&prop)) {
        const auto dot = path.find('.');
        animation->frameExtension = dot == std::string::npos ? "" : path.substr(dot + 1);
        animation->frameFolder =
            path.find('/') == std::string::npos ? "" : Pockle.Utilities.removeFilenameFromPath(path);
        animation->frameOffset = v.value("frameOffset", 0);
        Json sequences =
            v.contains("sequences") && v["sequences"].is_object() ? v["sequences"] : Json::object();
        Json all = Json::array();
        const int count = v.value("count", 0);
        for (int i = 1; i <= count; ++i) all.push_back(i);
        sequences["all"] = all;
        animation->sequences = sequences;
    }
    return rect;
}

}  // namespace prop_visuals
