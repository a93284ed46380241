#pragma once

#include "kivo/subsystem.h"

// Stand-in for the notifications until they are built.
class Notifications : public Subsystem {
  public:
    virtual void show() { _visible = true; }
    virtual void hide() { _visible = false; }
    bool isVisible() const { return _visible; }

  private:
    bool _visible = true;
};
