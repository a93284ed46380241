#pragma once

#include "kivo/stage/room_script.h"

// The open lower vent in its three looks: empty, with the broken egg, with the ring (and the whole
// egg once one landed on it). The pellet of every shot lies at the bottom.
class LowerVent : public RoomScript {
  public:
    enum class Look { Empty, BrokenEgg, Ring };
    explicit LowerVent(Look look) : _look(look) {}

    void onBuild() override;
    void onPropRelease(Prop& prop, const Json& point) override;
    bool onItemUse(const std::string& item, Prop& prop, const Json& point) override;

  private:
    Look _look;
};
