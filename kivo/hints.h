#pragma once

#include "kivo/subsystem.h"

// Stand-in for the hints panel until it is built.
class Hints : public Subsystem {
  public:
    virtual bool isOpen() const { return false; }
    virtual void close() {}
};
