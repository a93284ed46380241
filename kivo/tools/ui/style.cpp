/*
 * Paints the fills, outlines and corners of panels and buttons from the shared palette.
 * styleButton() sets the plate, text and icon colours anew for the given state, so a change of
 * state needs no undoing of the last one.
 */
#include "kivo/tools/ui/style.h"

#include "engine/display/factory.h"

namespace ui::style {

namespace d = engine::display;

void stylePanel(d::Rect& panel, float opacity) {
    Rgba top = palette::panelTop, bottom = palette::panelBottom;
    // Only the fill fades: at opacity 0.5 its alpha of 1 becomes 0.5, while the brass frame stays
    // solid.
    top.a *= opacity;
    bottom.a *= opacity;
    panel.setFill(d::Paint::gradient(top, bottom, d::Paint::Direction::Down));
    panel.setStrokeColor(palette::brass);
    panel.setStrokeWidth(frameWidth);
    if (auto* rounded = dynamic_cast<d::RoundedRect*>(&panel)) rounded->setCornerRadius(frameRadius);
}

std::shared_ptr<d::RoundedRect> newPanel(d::Group* parent, double width, double height, double x, double y) {
    auto panel = d::newRoundedRect(parent, x, y, width, height, frameRadius);
    stylePanel(*panel);
    return panel;
}

Rgba buttonTextColour(ButtonState state) {
    switch (state) {
        case ButtonState::highlighted:
            return palette::night;
        case ButtonState::disabled:
            return palette::faded;
        case ButtonState::normal:
            break;
    }
    // Reached by normal, and by a value outside the enum.
    return palette::parchment;
}

void styleButton(d::Rect& back, d::Text* label, d::Image* icon, ButtonState state) {
    // A disabled button keeps the normal plate; only its faded text and half-transparent icon tell
    // it apart.
    const bool lit = state == ButtonState::highlighted;
    back.setFill(d::Paint::solid(lit ? palette::amber : palette::buttonFill));
    back.setStrokeColor(lit ? palette::parchment : palette::brassDim);
    back.setStrokeWidth(1);
    if (auto* rounded = dynamic_cast<d::RoundedRect*>(&back)) rounded->setCornerRadius(buttonRadius);
    const Rgba ink = buttonTextColour(state);
    if (label) label->setFillColor(ink);
    // An icon is drawn light on its own; only a lit plate darkens it.
    if (icon)
        icon->setFillColor(lit ? palette::night : Rgba{1, 1, 1, state == ButtonState::disabled ? 0.5f : 1});
}

}  // namespace ui::style
