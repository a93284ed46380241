#pragma once

#include "engine/json.h"

// Stand-in for Pockle.Cursor until that library lands: the on-screen cursor's state only.
class CursorSeam {
  public:
    virtual ~CursorSeam() = default;

    virtual void init(const Json& options);
    virtual void update(double delta);
    virtual void show();
    virtual void hide();
    virtual void enable();
    virtual void disable();
    // wake false keeps a sleeping cursor asleep.
    virtual void setPosition(double x, double y, bool wake = true);
    virtual void sleep(bool immediately = false);

    bool isVisible() const { return _visible; }
    bool isEnabled() const { return _enabled; }
    bool isSleeping() const { return _sleeping; }
    double x() const { return _x; }
    double y() const { return _y; }
    const Json& options() const { return _options; }

  private:
    Json _options = Json::object();
    bool _visible = false;
    bool _enabled = true;
    bool _sleeping = false;
    double _x = 0;
    double _y = 0;
};
