/*
 * Leaves the image to the texture factory and builds in its own constructor, where its override is
 * already in force.
 */
#include "kivo/stage/props/texture.h"

#include "kivo/stage/props/visuals/factories.h"

Texture::Texture(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Texture::_initVisual(Json& v) {
    return prop_visuals::newTexture(v, *this);
}
