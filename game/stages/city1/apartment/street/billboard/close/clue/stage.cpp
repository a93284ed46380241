#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/stage/room_script.h"

namespace {

// The scraped wall with the keypad's code.
class BillboardClue : public street::View {
  public:
    BillboardClue() : View(street::kBillboard) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(BillboardClue, "game.stages.city1.apartment.street.billboard.close.clue.stage")
