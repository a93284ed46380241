#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The note under UV light; back goes past the plain note to the table.
class TableNoteClue : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-motel-reception-table")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TableNoteClue, "game.stages.city2.motel.reception.table.note.clue.stage")
