#pragma once

#include <string_view>

#include "kivo/subsystem.h"

// Stand-in for the framework audio until it is built: the core's postInit and update only.
class Audio : public Subsystem {
  public:
    // Plays a sound by name; the stand-in has no sounds yet.
    virtual void play(std::string_view) {}
    virtual void mute() { _muted = true; }
    virtual void unmute() { _muted = false; }
    virtual bool isMuted() const { return _muted; }

  private:
    bool _muted = false;
};
