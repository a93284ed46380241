/*
 * Shows an empty page that the UV torch turns into the clue page. onItemUse opens that page and
 * onPropRelease asks whether it has been visited, so the remark changes from puzzlement to UV ink
 * once the player has seen it.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kClue = "world-temple-machineryRoom-viewingRoom-table-book-clue";

// The open book: its page is blank but for the ink the UV torch shows.
class Book : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-machineryRoom-viewingRoom-table"));
        rooms::arrivalSound(rooms::sounds::paper, {"world-temple-machineryRoom-viewingRoom-table"});
    }

    void onPropRelease(Prop&, const Json&) override {
        kivo->messages->show(kivo->theatre->hasStageBeenVisited(kClue)
                                 ? "|It must be written in UV ink.|"
                                 : "|There's nothing here. Quite odd for the book to be left open for me if "
                                   "it's empty.|");
    }

    // Takes the torch on any prop and does not use it up, so the clue can be opened again later.
    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "uvTorch") return false;
        rooms::play("generic-torchOn");
        kivo->theatre->changeStage(kClue);
        return true;
    }

    bool onGoToPreviousStage() override {
        rooms::play(rooms::sounds::paper);
        // Returns false because the handler only adds the sound to the step back.
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Book, "game.stages.world.temple.machineryRoom.viewingRoom.table.book.stage")
