/*
 * Builds a translated text object from Json parameters and wraps it as an Element whose text and
 * colour can be changed later.
 */
#include "kivo/frontend/elements/label.h"

#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/services/fonts.h"
#include "kivo/services/language.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace elements {

namespace {

std::shared_ptr<d::Text> makeText(const Json& params) {
    d::Text::Options options;
    const std::string text = configText(params, "text");
    options.text = ::kivo && ::kivo->language ? ::kivo->language->get(text) : text;
    const std::string font = configText(params, "font");
    options.font = ::kivo && ::kivo->fonts && !font.empty() ? ::kivo->fonts->get(font) : font;
    // A fontSize of 12 is laid out at 24 and scaled by 0.5 back to 12; width and height must be
    // doubled too, or lines would wrap at half the width asked for.
    options.fontSize = configNumber(params, "fontSize", 12) * 2;
    options.width = configNumber(params, "width", 0) * 2;
    options.height = configNumber(params, "height", 0) * 2;
    options.align = configText(params, "align", "left");
    auto object = std::make_shared<d::Text>(options);
    object->x = configNumber(params, "x", 0);
    object->y = configNumber(params, "y", 0);
    object->xScale = object->yScale = 0.5;
    object->setFillColor(ui::style::palette::parchment);
    return object;
}

}  // namespace

std::shared_ptr<Label> Label::newLabel(const Json& params) {
    return std::make_shared<Label>(params);
}

Label::Label(const Json& params) : Element("label", makeText(params), params, nullptr) {
    // The cast holds because makeText() created the visual as a d::Text; both pointers share that
    // one object.
    _text = std::static_pointer_cast<d::Text>(_visual);
}

void Label::setText(std::string_view text) {
    _text->setText(::kivo && ::kivo->language ? ::kivo->language->get(text) : std::string(text));
}

// Gives the text after translation, not the key passed to setText().
const std::string& Label::getText() const {
    return _text->text();
}

void Label::setColour(float r, float g, float b, float a) {
    _text->setFillColor({r, g, b, a});
}

}  // namespace elements
