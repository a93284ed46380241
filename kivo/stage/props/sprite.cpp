/*
 * Wraps the display object made by the sprite factory and passes frame and play calls on to it.
 */
#include "kivo/stage/props/sprite.h"

#include "engine/display/sprite.h"
#include "kivo/stage/props/visuals/factories.h"

Sprite::Sprite(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Sprite::_initVisual(Json& v) {
    return prop_visuals::newSprite(v, *this);
}

// The factory gives a plain group when it finds no sheet; the cast then fails and the call does
// nothing.
void Sprite::setFrame(int frame) {
    if (auto s = std::dynamic_pointer_cast<engine::display::Sprite>(_visual)) s->setFrame(frame);
}

void Sprite::play() {
    if (auto s = std::dynamic_pointer_cast<engine::display::Sprite>(_visual)) s->play();
}
