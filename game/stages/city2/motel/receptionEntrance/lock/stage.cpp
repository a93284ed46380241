/*
 * Handles the door lock in close-up, where the pencil pushes the key out and the recovered key
 * opens the door. Progress passes between views through flags: the newspaper flag comes from the
 * gap under the door, "keyPushed" makes the key appear there, and the door flags belong to the
 * entrance.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kEntrance = "city2-motel-receptionEntrance";
const char* const kLock = "city2-motel-receptionEntrance-lock";

// The lock seen close: the key inside is pushed out with the pencil, and the key fished out
// unlocks it.
class EntranceLock : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kEntrance));
        if (rooms::isSet(stage->getFlag("keyPushed", kLock))) stage->hideProp("key");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item == "pencil") {
            if (!rooms::isSet(stage->getFlag("newspaperPlaced", "city2-motel-receptionEntrance-underDoor"))) {
                kivo->messages->show("|If I push it out now I won't be able to get it from under the door.|");
                // The use counts as handled although nothing has changed; the pencil is kept for
                // another try once the newspaper is in place.
                return true;
            }
            stage->setFlag("keyPushed", true, kLock);
            stage->hideProp("key");
            rooms::useUp(item);
            stage->performWithDelay(100, [](const Json&) { rooms::play("motel-keyDrop"); });
            return true;
        }
        if (item == "receptionKey") {
            // A repeated use is swallowed, so the key can't be used up or the lock solved twice in
            // one visit.
            if (_completed) return true;
            _completed = true;
            rooms::useUp(item);
            // Both flags go in the entrance's namespace because that stage reads them on build:
            // "doorUnlocked" keeps the door open and "doorJustUnlocked" asks for the delayed
            // reveal.
            rooms::solve(*stage, kEntrance, "doorUnlocked", "doorJustUnlocked", std::string(kEntrance),
                         "generic-keyInsert");
            return true;
        }
        return false;
    }

  private:
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(EntranceLock, "game.stages.city2.motel.receptionEntrance.lock.stage")
