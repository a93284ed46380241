#pragma once

#include <string>
#include <string_view>

#include "engine/json.h"

// Stand-in for one flyer (a draggable close-up) until the flyers are built.
class Flyer {
  public:
    explicit Flyer(std::string_view name) : _name(name) {}
    virtual ~Flyer() = default;

    virtual bool input(const Json& /*event*/) { return false; }
    void markAsPrimary(bool primary) { _primary = primary; }
    bool isPrimary() const { return _primary; }
    const std::string& name() const { return _name; }

  private:
    std::string _name;
    bool _primary = false;
};
