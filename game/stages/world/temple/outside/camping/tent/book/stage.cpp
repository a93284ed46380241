#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The book left in the tent; its pages rustle as it is opened and put down.
class TentBook : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-camping-tent"));
        rooms::arrivalSound(rooms::sounds::paper, {"world-temple-outside-camping-tent"});
    }

    bool onGoToPreviousStage() override {
        rooms::play(rooms::sounds::paper);
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TentBook, "game.stages.world.temple.outside.camping.tent.book.stage")
