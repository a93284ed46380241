#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"

namespace {

// The book's close-up: the page rustles on every visit.
class Book : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-investigationRoom"));
        kivo->audio->play("generic-paper");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Book, "game.stages.city1.apartment.inside.investigationRoom.book.stage")
