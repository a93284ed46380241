#pragma once

#include "kivo/core_roles.h"

// Stand-in for the cinematic mode until it is built.
class Cinematic : public CinematicRole {
  public:
    virtual bool isRunning() const { return _running; }
    virtual void stop(bool /*immediately*/ = false) { _running = false; }

  private:
    bool _running = false;
};
