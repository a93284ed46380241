#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The mailboxes, with the notepad that shows the rubbing once it was made.
class Mailboxes : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer"));
        if (!rooms::isSet(stage->getFlag("notepadClueRevealed", "city1-apartment-foyer-notepad")))
            stage->hideProp("notepadEtched");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Mailboxes, "game.stages.city1.apartment.foyer.mailboxes.stage")
