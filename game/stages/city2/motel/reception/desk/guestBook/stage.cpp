/*
 * Builds the guest book view with the shared preamble, naming the reception desk as its related
 * stage; it adds no puzzle logic.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

class GuestBook : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-motel-reception-desk")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(GuestBook, "game.stages.city2.motel.reception.desk.guestBook.stage")
