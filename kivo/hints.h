#pragma once

#include "kivo/subsystem.h"

// Stand-in for the hints panel until it is built.
class Hints : public Subsystem {
  public:
    virtual void close() {}
    virtual bool isOpen() const { return false; }
};
