#pragma once

#include <memory>

#include "engine/display/group.h"
#include "engine/display/snapshot.h"

// An old monitor's look over part of a stage: the content group is drawn every frame into a
// screen-sized canvas, which the effect group shows through the time-driven "crt" effect. Without
// the effect (shaders off, an unknown effect) the canvas shows the content plainly.
class CrtFilter {
  public:
    CrtFilter(const engine::display::GroupPtr& content, const engine::display::GroupPtr& effect);
    ~CrtFilter();
    CrtFilter(const CrtFilter&) = delete;
    CrtFilter& operator=(const CrtFilter&) = delete;

    // Once a frame: the canvas takes the content's latest picture.
    void update();
    const std::shared_ptr<engine::display::Snapshot>& canvas() const { return _canvas; }

  private:
    engine::display::GroupPtr _content;
    engine::display::GroupPtr _effect;
    std::shared_ptr<engine::display::Snapshot> _canvas;
};
