#include "kivo/stage/props/video.h"

#include "kivo/stage/props/visuals/factories.h"

Video::Video(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Video::_initVisual(Json& v) {
    return prop_visuals::newVideo(v, *this);
}
