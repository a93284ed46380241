#include "game/scripts/crt_filter.h"

#include "engine/display/display.h"
#include "kivo/core/core.h"

namespace d = engine::display;

CrtFilter::CrtFilter(const d::GroupPtr& content, const d::GroupPtr& effect)
    : _content(content), _effect(effect) {
    if (!_content || !_effect) return;
    const auto& area = d::Display::current();
    _canvas = std::make_shared<d::Snapshot>(area.contentWidth(), area.contentHeight());
    // The canvas covers the screen; the content keeps its place on it.
    const auto centre = _effect->contentToLocal(area.contentCenterX(), area.contentCenterY());
    _canvas->x = centre.x;
    _canvas->y = centre.y;
    _effect->insert(_canvas);
    // The canvas's group is centred on the canvas.
    _canvas->group()->insert(_content);
    _content->x -= centre.x;
    _content->y -= centre.y;
    if (kivo) kivo->applyShader(_canvas, "crt");
}

CrtFilter::~CrtFilter() {
    if (!_canvas) return;
    _canvas->group()->remove(_content.get());
    _effect->remove(_canvas.get());
}

void CrtFilter::update() {
    if (_canvas) _canvas->invalidate();
}
