#pragma once

#include <string_view>
#include <vector>

#include "kivo/stage/room_script.h"

class Prop;
class Stage;

// What the second room's stages share: their names, remarks and the screen's frame that the lit
// and the dark view hand each other.
namespace room2 {

inline constexpr std::string_view kRoom = "city1-bridge-room2";
inline constexpr std::string_view kDark = "city1-bridge-room2-dark";
inline constexpr std::string_view kBracket = "city1-bridge-room2-bracket";
inline constexpr std::string_view kHole = "city1-bridge-room2-hole";
inline constexpr std::string_view kHoleOpen = "city1-bridge-room2-hole-open";
inline constexpr std::string_view kCorridor = "city1-bridge-room-corridor";

inline constexpr std::string_view kChainRemark = "|Hang in there chain buddy, it'll be ok.|";
inline constexpr std::string_view kBallerRemark = "|What a baller.|";
inline constexpr std::string_view kMomentumRemark =
    "|The ball alone doesn't have the momentum to break this.|";

// "screenAnimation" to the frame kept in "screenFrame" of the lit room (1 when unset).
void carryScreenFrame(Stage& stage);
// Its current frame into "screenFrame", before the view is switched.
void storeScreenFrame(Stage& stage);

// The screen close-ups, lit and dark alike: the two props "screen" scroll left forever, the
// first leading, the second right behind it; past "cutOff" they swap.
class ScrollingScreens : public RoomScript {
  public:
    void onBuild() override;
    void onUpdate(double dt) override;

  private:
    std::vector<Prop*> _screens;
    double _speed = 1;
    double _cutOff = -700;
    double _centreX = 0;
};

}  // namespace room2
