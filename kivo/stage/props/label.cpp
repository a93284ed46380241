/*
 * Shows a text whose content and size can change after it is made. The accessors cast the visual
 * to a text object first, so without one the setters do nothing and the getters give an empty
 * string or 0.
 */
#include "kivo/stage/props/label.h"

#include "engine/display/text.h"
#include "kivo/stage/props/visuals/factories.h"

namespace {

std::string textOf(const Json& text) {
    // Taken raw, because dump would put quotes around it; a number such as 12 goes through dump
    // and becomes "12".
    if (text.is_string()) return text.get<std::string>();
    if (text.is_null()) return "";
    return text.dump();
}

}  // namespace

Label::Label(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr Label::_initVisual(Json& v) {
    return prop_visuals::newLabel(v, *this);
}

void Label::setText(const Json& text) {
    if (auto t = std::dynamic_pointer_cast<engine::display::Text>(_visual)) t->setText(textOf(text));
}

std::string Label::getText() const {
    auto t = std::dynamic_pointer_cast<engine::display::Text>(_visual);
    return t ? t->text() : std::string();
}

void Label::appendText(const Json& text) {
    setText(getText() + textOf(text));
}

void Label::setSize(double size) {
    if (auto t = std::dynamic_pointer_cast<engine::display::Text>(_visual)) t->setFontSize(size);
}

double Label::getSize() const {
    auto t = std::dynamic_pointer_cast<engine::display::Text>(_visual);
    return t ? t->fontSize() : 0;
}
