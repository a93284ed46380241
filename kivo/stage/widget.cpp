/*
 * Draws a small square with a coordinate label at a polygon vertex and takes it off the display
 * again. The constructor builds the parts under one group, so placing or removing that group
 * carries the square, label and backing along. destroy may be called early; the destructor then
 * finds the group pointer empty and does nothing.
 */
#include "kivo/stage/widget.h"

#include <cstdio>

#include "engine/display/factory.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"

namespace display = engine::display;

Widget::Widget(display::Group& parent, double x, double y, int index, const display::ShapeObject& hotspot)
    : _index(index) {
    _group = display::newGroup(&parent);
    _group->x = x;
    _group->y = y;
    _square = display::newRect(_group.get(), 0, 0, 5, 5);
    _square->setFill(display::Paint::none());
    _square->setStrokeColor({1, 1, 1, 1});
    _square->setStrokeWidth(1);

    // The hotspot's own size, without its stroke on either side.
    const double stroke = hotspot.hasStroke() ? hotspot.strokeWidth() : 0;
    const auto b = hotspot.contentBounds();
    const double w = b.width() - 2 * stroke;
    const double h = b.height() - 2 * stroke;
    char text[96];
    // With hotspot.x as the centre, adding half the width measures from the left edge: x 130,
    // centre 100 and width 80 print X:70.0.
    std::snprintf(text, sizeof text, "[ X:%.1f Y:%.1f ]", x - hotspot.x + w / 2, y - hotspot.y + h / 2);
    const std::string font = Pockle.Fonts.get("debug").value_or("debug");
    _label = display::newText(_group.get(), {text, font, 5, 0, 0, "left"});
    _label->setFillColor({1, 1, 1, 1});
    const double labelHeight = _label->contentBounds().height();
    _label->y = 5 + labelHeight / 2;
    _backing = display::newRect(_group.get(), _label->x, _label->y, 1.1 * _label->contentBounds().width(),
                                1.5 * labelHeight);
    _backing->setFillColor({0, 0, 0, 1});
    _backing->alpha = 0.75;
    // The backing was created after the label and would cover it.
    _label->toFront();
}

Widget::~Widget() {
    destroy();
}

void Widget::destroy() {
    if (!_group) return;
    _group->removeSelf();
    _group.reset();
}
