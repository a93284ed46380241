#pragma once

#include <string_view>

#include "kivo/subsystem.h"

// Stand-in for the location map until it is built.
class Locations : public Subsystem {
  public:
    void reset() override { close(); }
    virtual bool isOpen() const { return _open; }
    virtual void close() { _open = false; }
    virtual void onItemExamine(std::string_view id) { (void)id; }

  private:
    bool _open = false;
};
