/*
 * Builds the machinery room and greets the player with a remark on the first visit only, half a
 * second after arrival.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/machineryRoom/licence.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The temple's machinery room, behind the lobby's testing door.
class MachineryRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mindLobby-lightsOn"));
        machinery::showTakenLicence(*stage);
        if (rooms::isSet(stage->getFlag("seenBefore"))) return;
        // Set at once and not when the remark appears, so a player who leaves within the 500 ms
        // and returns does not schedule it a second time.
        stage->setFlag("seenBefore", true);
        stage->performWithDelay(500,
                                [](const Json&) { kivo->messages->show("|What the fork is this place?|"); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(MachineryRoom, "game.stages.world.temple.machineryRoom.stage")
