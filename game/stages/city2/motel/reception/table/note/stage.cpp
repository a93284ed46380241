/*
 * Shows a note that leads to its clue view when the UV torch is used on it. The torch is reported
 * as handled but isn't used up here, so it remains for other clues; other items are turned down.
 */
#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// A note on the table; its writing shows only under UV light.
class TableNote : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception-table"));
        rooms::arrivalSound(rooms::sounds::paper, {"city2-motel-reception-table"});
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "uvTorch") return false;
        kivo->theatre->changeStage("city2-motel-reception-table-note-clue");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TableNote, "game.stages.city2.motel.reception.table.note.stage")
