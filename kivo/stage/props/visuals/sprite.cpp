/*
 * Makes a playing sprite from an image sheet, or an empty group when no sheet can be had. The
 * sheet's layout comes from an "imagesheet" record in the definition or, failing that, from a JSON
 * file beside the image. The second way can also supply the frame order. The sequence data is a
 * copy, so the definition stays unchanged.
 */
#include <algorithm>

#include "engine/display/factory.h"
#include "engine/display/image_sheet.h"
#include "kivo/core/config.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

namespace {

std::string joined(const std::string& folder, const std::string& path) {
    // Without a folder the path stands alone, with no leading slash.
    return folder.empty() ? path : folder + "/" + path;
}

}  // namespace

DisplayObjectPtr newSprite(Json& v, Prop& prop) {
    auto* layer = stageLayer(prop);
    const std::string folder = stageFolder(prop);
    std::shared_ptr<engine::display::ImageSheet> sheet;
    Json sequenceData = v.contains("sequenceData") ? v["sequenceData"] : Json::object();
    if (v.contains("imagesheet") && v["imagesheet"].is_object()) {
        const Json& record = v["imagesheet"];
        sheet = engine::display::ImageSheet::fromFile(
            joined(folder, prop.read(record, "visual.imagesheet").text("path")),
            record.value("options", Json::object()));
    } else if (v.contains("path") && v["path"].is_string()) {
        // The sheet's layout is a description beside the image: "sheet.png" has "sheet.json",
        // {"sheet": options, "frameIndex": {frame name: number}}.
        const std::string image = joined(folder, v["path"].get<std::string>());
        const auto dot = image.rfind('.');
        // Only the part after the last dot is replaced: "hero.v2.png" looks for "hero.v2.json". An
        // image name without a dot just gets ".json" added.
        const std::string description = (dot == std::string::npos ? image : image.substr(0, dot)) + ".json";
        auto layout = resourceExists(description)
                          ? Pockle.Utilities.decodeJsonFile(description, engine::files::Base::Resource)
                          : std::nullopt;
        if (layout && layout->is_object() && layout->contains("sheet")) {
            sheet = engine::display::ImageSheet::fromFile(image, (*layout)["sheet"]);
            // Frames listed in the definition are kept; the order is worked out only when there
            // are none.
            if (sheet && sequenceData.is_object() && !sequenceData.contains("frames")) {
                const Json index = layout->value("frameIndex", Json::object());
                Json frames = Json::array();
                for (int i = 1; i <= sheet->numFrames(); ++i) {
                    const std::string frameName = std::to_string(i) + "@4x";
                    // A frame without an entry keeps its own number. With three frames and an
                    // index of "1@4x": 3 and "3@4x": 1, the list is [3, 2, 1].
                    frames.push_back(index.contains(frameName) ? index[frameName] : Json(i));
                }
                sequenceData["frames"] = frames;
            }
        }
    }
    // The group keeps the prop with a display object, on which the frame and play calls of Sprite
    // have no effect.
    if (!sheet || sheet->numFrames() == 0) return engine::display::newGroup(layer);
    auto sprite = engine::display::newSprite(layer, sheet, sequenceData);
    sprite->play();
    return sprite;
}

}  // namespace prop_visuals
