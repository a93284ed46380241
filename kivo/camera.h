#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/subsystem.h"

// Stand-in for the camera until it is built: remembers the slot its photos belong to.
class Camera : public Subsystem {
  public:
    void onLoad(std::string_view slot) override { _slot = slot; }
    const std::string& slot() const { return _slot; }
    virtual bool pickedUp() { return false; }
    virtual int count() const { return 0; }
    virtual std::optional<std::string> takePhoto(const Json& /*options*/ = nullptr) { return std::nullopt; }
    virtual bool hasStageBeenPhotographed(std::string_view /*stage*/,
                                          std::optional<std::string> /*slot*/ = std::nullopt) const {
        return false;
    }

  private:
    std::string _slot;
};
