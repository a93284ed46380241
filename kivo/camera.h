#pragma once

#include <string>
#include <string_view>

#include "kivo/subsystem.h"

// Stand-in for the camera until it is built: remembers the slot its photos belong to.
class Camera : public Subsystem {
  public:
    void onLoad(std::string_view slot) override { _slot = slot; }
    const std::string& slot() const { return _slot; }

  private:
    std::string _slot;
};
