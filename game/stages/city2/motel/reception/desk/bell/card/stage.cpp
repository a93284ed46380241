#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The card from the bell's code box; only the UV torch shows what it says.
class Card : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception-desk-bell"));
        rooms::arrivalSound(rooms::sounds::paper, {"city2-motel-reception-desk-bell"});
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (itemId != "uvTorch") return false;
        // The torch stays useful.
        kivo->theatre->changeStage("city2-motel-reception-desk-bell-card-clue");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Card, "game.stages.city2.motel.reception.desk.bell.card.stage")
