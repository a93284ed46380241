/*
 * Gives the common prop machinery a factory-made group as its visual and adds no behaviour of its
 * own.
 */
#include "kivo/stage/props/group.h"

#include "kivo/stage/props/visuals/factories.h"

Group::Group(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Group::_initVisual(Json& v) {
    return prop_visuals::newGroup(v, *this);
}
