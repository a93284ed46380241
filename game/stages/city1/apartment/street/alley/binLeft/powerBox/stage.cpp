#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/stage/room_script.h"

namespace {

// The power box by the bin: its wiring says which wire-box buttons feed the light.
class PowerBox : public street::View {
  public:
    PowerBox() : View(street::kBinLeft) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(PowerBox, "game.stages.city1.apartment.street.alley.binLeft.powerBox.stage")
