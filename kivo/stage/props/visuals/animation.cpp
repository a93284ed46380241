/*
 * Makes a rectangle filled with the first image and prepares the frame data an animation needs to
 * find its other images. The rectangle takes its size from the definition, and the image only
 * becomes its fill. Folder, extension, offset and sequences are written onto the prop, not into
 * the definition.
 */
#include "kivo/stage/props/animation.h"

#include <algorithm>
#include <string>

#include "engine/display/factory.h"
#include "engine/log.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

namespace {
constexpr int kMaxFrames = 100000;
}  // namespace

DisplayObjectPtr newAnimation(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    const double width = read.number("width", 10.0);
    const double height = read.number("height", 10.0);
    auto rect = engine::display::newRect(stageLayer(prop), 0, 0, width, height);
    const std::string path = read.text("path");
    if (!path.empty()) {
        const std::string folder = stageFolder(prop);
        auto image = engine::display::Image::fromFile(folder.empty() ? path : folder + "/" + path);
        // Without a usable image the rectangle keeps the fill it was made with.
        if (!image->isStandIn()) rect->setFill(image->fill());
    }
    // A states prop can ask for this visual too; it is no Animation, so it gets the rectangle
    // without frame data.
    if (auto* animation = dynamic_cast<Animation*>(&prop)) {
        const auto dot = path.find('.');
        // Taken from the first dot: "walk/1.png" gives "png", and a path without a dot gives an
        // empty extension.
        animation->frameExtension = dot == std::string::npos ? "" : path.substr(dot + 1);
        animation->frameFolder =
            path.find('/') == std::string::npos ? "" : Pockle.Utilities.removeFilenameFromPath(path);
        animation->frameOffset = read.integer("frameOffset", 0);
        const Json* given = read.record("sequences");
        Json sequences = given ? *given : Json::object();
        Json all = Json::array();
        // A mistyped count of millions would build its frame list for minutes.
        const int count = std::min(read.integer("count", 0), kMaxFrames);
        if (read.integer("count", 0) > kMaxFrames)
            engine::print("File error: " + stageFolder(prop) + "/stage.cfg: prop \"" + prop.getID() +
                          "\": \"visual.count\" is above " + std::to_string(kMaxFrames) + " frames; " +
                          std::to_string(kMaxFrames) + " are used");
        for (int i = 1; i <= count; ++i) all.push_back(i);
        // Frames count from 1, so a count of 3 gives [1, 2, 3] and a count of 0 an empty list. It
        // replaces a sequence named "all" in the definition.
        sequences["all"] = all;
        animation->sequences = sequences;
    }
    return rect;
}

}  // namespace prop_visuals
