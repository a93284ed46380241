#include "engine/display/display.h"
#include "kivo/core/config.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/props/visuals/video_group.h"

namespace prop_visuals {

namespace {

// The file with the colour mode's suffix before its extension.
std::string withModeSuffix(const std::string& path) {
    std::string suffix;
    if (settingOn("graphicsRetroModeEnabled"))
        suffix = "-pixellated";
    else if (settingOn("graphicsSepiaModeEnabled"))
        suffix = "-sepia";
    else if (settingOn("graphicsGrayscaleModeEnabled"))
        suffix = "-greyscale";
    if (suffix.empty()) return path;
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace

DisplayObjectPtr newVideo(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    const auto& screen = engine::display::Display::current();
    // The picture sits on its group, which the prop places from the content centre on every
    // profile; the console's shift to the centre was for a native object placed alone and would
    // count the centre twice here.
    v["x"] = read.number("x", 0.0);
    v["y"] = read.number("y", 0.0);
    if (!v.contains("width")) v["width"] = screen.contentWidth();
    if (!v.contains("height")) v["height"] = screen.contentHeight();
    const std::string folder = stageFolder(prop);
    const std::string given = read.text("path");
    auto group =
        std::make_shared<VideoGroup>(v, withModeSuffix(folder.empty() ? given : folder + "/" + given));
    if (auto* layer = stageLayer(prop)) layer->insert(group);
    if (read.flag("autoLoad")) group->load();
    if (read.flag("autoPlay") && !group->loaded) group->load();
    return group;
}

}  // namespace prop_visuals
