#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/stage/room_script.h"

namespace {

// The magazine rack, where a keypad key was dropped.
class Magazines : public street::View {
  public:
    Magazines() : View(street::kShop) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(Magazines, "game.stages.city1.apartment.street.shop.magazines.stage")
