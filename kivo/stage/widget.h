#pragma once

#include <memory>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "engine/json.h"

// Debug marker of one vertex of a polygon hotspot: a 5 by 5 square with a label of the vertex's
// place relative to the hotspot's top-left corner.
class Widget {
  public:
    // Builds the marker inside parent at (x, y); index counts from 1.
    Widget(engine::display::Group& parent, double x, double y, int index,
           const engine::display::ShapeObject& hotspot);
    ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    int getVerticeIndex() const { return _index; }
    double getX() const { return _group ? _group->x : 0; }
    double getY() const { return _group ? _group->y : 0; }
    const engine::display::GroupPtr& getVisual() const { return _group; }
    const std::shared_ptr<engine::display::Text>& getLabel() const { return _label; }
    void update() {}
    bool input(const Json&) { return false; }
    void destroy();

  private:
    engine::display::GroupPtr _group;
    std::shared_ptr<engine::display::Rect> _square;
    std::shared_ptr<engine::display::Text> _label;
    std::shared_ptr<engine::display::Rect> _backing;
    int _index;
};
