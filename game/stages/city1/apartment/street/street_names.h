#pragma once

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

// Names the apartment street's stages share: stage names and the stage parts of their flags.
namespace street {

inline constexpr const char* kStreet = "city1-apartment-street";
// The van alarm's flag lives under this spelling in saves.
inline constexpr const char* kAlarmPart = "city1-aparment-street";
inline constexpr const char* kBillboard = "city1-apartment-street-billboard";
inline constexpr const char* kBillboardClose = "city1-apartment-street-billboard-close";
inline constexpr const char* kBillboardClue = "city1-apartment-street-billboard-close-clue";
inline constexpr const char* kDoor = "city1-apartment-street-door";
inline constexpr const char* kKeypad = "city1-apartment-street-door-keypad";
inline constexpr const char* kShop = "city1-apartment-street-shop";
inline constexpr const char* kVanOutside = "city1-apartment-street-vanOutside";
inline constexpr const char* kVan = "city1-apartment-street-van";
inline constexpr const char* kToolboxPuzzle = "city1-apartment-street-van-toolboxPuzzle";
inline constexpr const char* kToolboxOpen = "city1-apartment-street-van-toolboxOpen";
inline constexpr const char* kFoyer = "city1-apartment-foyer";

inline constexpr const char* kAlley = "city1-apartment-street-alley";
inline constexpr const char* kBinLeft = "city1-apartment-street-alley-binLeft";
inline constexpr const char* kBinInside = "city1-apartment-street-alley-binLeft-inside";
inline constexpr const char* kBinInsideLit = "city1-apartment-street-alley-binLeft-inside-lightOn";
inline constexpr const char* kFire = "city1-apartment-street-alley-fire";
inline constexpr const char* kWireBox = "city1-apartment-street-alley-wireBox";
// Stage parts that name no real stage: the bin juice and the wire box's tapes are kept under them.
inline constexpr const char* kBinPart = "city1-apartment-street-binLeft";
inline constexpr const char* kTapePart = "city1-apartment-street-wireBox";

// The id of a stage as the theatre reports the last visited one.
inline std::string stageID(const char* name) {
    return std::string("game-stages-") + name;
}

// A view with nothing to do but look: the opening lines, with the parent it goes back to.
class View : public RoomScript {
  public:
    explicit View(const char* parent) : _parent(parent) {}
    void onBuild() override { rooms::openingLines(std::string(_parent)); }

  private:
    const char* _parent;
};

}  // namespace street
