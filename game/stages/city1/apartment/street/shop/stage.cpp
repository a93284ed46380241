#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/stage/room_script.h"

namespace {

// The corner shop: a cup on the counter and the magazine rack.
class Shop : public street::View {
  public:
    Shop() : View(street::kStreet) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(Shop, "game.stages.city1.apartment.street.shop.stage")
