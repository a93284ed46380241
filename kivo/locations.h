/*
 * Keeps a flag that starts closed and answers each lookup with null or an empty optional, so
 * callers must cope with having no location.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/subsystem.h"

// Stand-in for the location map until it is built.
class Locations : public Subsystem {
  public:
    // Calls the virtual close(), so a subclass's override also runs on reset.
    void reset() override { close(); }
    virtual bool isOpen() const { return _open; }
    virtual void close() { _open = false; }
    virtual Json getArea() const { return nullptr; }
    virtual std::optional<std::string> getLocation() const { return std::nullopt; }
    virtual Json getAreaFromID(std::string_view /*id*/) const { return nullptr; }
    virtual Json getLocationFromID(std::string_view /*id*/) const { return nullptr; }

  private:
    bool _open = false;
};
