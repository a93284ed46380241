/*
 * Runs the reception desk view, where the bell is mended and the key box is reached. Building it
 * draws the bell from its stored progress, and an item used on any prop goes straight to
 * motel_bell, which updates both flags and looks. The script itself holds no state.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/stages/city2/motel/reception/desk/bell_pieces.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The reception desk: the bell as mended so far, the key box and the guest book.
class Desk : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception"));
        // bellStage also replaces a missing or out-of-range flag, so showLook gets a number from 1
        // to 4.
        motel_bell::showLook(*stage, motel_bell::bellStage(*stage));
        rooms::arrivalSound("motel-keyBoxClose", {"city2-motel-reception-keyBox-open"});
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "keybox") return;
        // On the press, before any release.
        kivo->theatre->changeStage(rooms::twin(*stage, "city2-motel-reception-keyBox", "boxUnlocked",
                                               "city2-motel-reception-keyBox",
                                               "city2-motel-reception-keyBox-open"));
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        return motel_bell::useItem(*stage, itemId);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Desk, "game.stages.city2.motel.reception.desk.stage")
