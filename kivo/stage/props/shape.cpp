/*
 * Gives the common prop machinery a factory-made shape as its visual; the outline is settled in
 * the factory call.
 */
#include "kivo/stage/props/shape.h"

#include "kivo/stage/props/visuals/factories.h"

Shape::Shape(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Shape::_initVisual(Json& v) {
    return prop_visuals::newShape(v, *this);
}
