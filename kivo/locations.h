#pragma once

#include <optional>
#include <string>

#include "kivo/subsystem.h"

// Stand-in for the location map until it is built.
class Locations : public Subsystem {
  public:
    void reset() override { close(); }
    virtual bool isOpen() const { return _open; }
    virtual void close() { _open = false; }
    Json getArea() const { return nullptr; }
    std::optional<std::string> getLocation() { return std::nullopt; }

  private:
    bool _open = false;
};
