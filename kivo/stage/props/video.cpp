#include "kivo/stage/props/video.h"

#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/props/visuals/video_group.h"

Video::Video(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Video::_initVisual(Json& v) {
    auto group = prop_visuals::newVideo(v, *this);
    if (auto video = std::dynamic_pointer_cast<VideoGroup>(group))
        video->setEndedHandler([this] { ended(); });
    return group;
}

void Video::ended() {
    // A video that played by itself is over once it ends: nothing stands where it stood, so
    // neither its last frame nor its name under the pointer.
    if (read(getVisualDefinition(), "visual").flag("autoPlay")) {
        unhighlight();
        hide();
    }
}
