#pragma once

#include <optional>
#include <string>

#include "engine/json.h"
#include "kivo/subsystem.h"

// Stand-in for the location map until it is built.
class Locations : public Subsystem {
  public:
    void reset() override { close(); }
    virtual bool isOpen() const { return _open; }
    virtual void close() { _open = false; }
    virtual void open() { _open = true; }
    virtual bool disabled() const { return false; }
    virtual bool newLocationsAvailable() const { return false; }
    virtual int countAvailable() const { return 0; }
    virtual Json getArea() const { return nullptr; }
    virtual std::optional<std::string> getLocation() const { return std::nullopt; }

  private:
    bool _open = false;
};
