/*
 * Shows the corridor as two puzzles have left it and sends the player onward. onBuild() reads the
 * bowls' flags to choose between fish, cat and key, then the unlock state to leave the bookcase
 * closed, play its opening or show it open. On release, the saved flags choose the destination:
 * the bookcase leads to its shelves or to the stairs, and the cat bed to the cat or just to a
 * message.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kCorridor = "world-island-house-corridor";
const char* const kBowls = "world-island-house-corridor-bowls";

// The house's corridor: the bookcase that opens onto the stairs, and the cat, its fish and key.
class Corridor : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-livingRoom"));
        stage->hideProp("fish");
        if (set("fishPlaced", kBowls)) stage->showProp("fish");
        stage->hideProp("key");
        if (set("fishEaten", kBowls)) {
            // Undoes the showing above, since fishPlaced is still set once the fish is eaten.
            stage->hideProp("fish");
            rooms::itemProp(*stage, "key", "islandKey", true);
        } else {
            stage->hideProp("cat");
        }
        auto* anim = dynamic_cast<Animation*>(stage->getProp("bookcaseAnim"));
        if (anim) rooms::oneShot(*anim);
        const auto reveal = rooms::revealState(*stage, kCorridor, "bookcaseUnlocked", "bookcaseJustUnlocked");
        if (reveal == rooms::Reveal::Closed) return;
        // Set before the check on the animation, so the bookcase gets its new verb even without
        // one.
        if (Prop* bookcase = stage->getProp("bookcase")) bookcase->setVerb("walkThrough");
        if (!anim) return;
        // Plays the movement and its sound for a fresh opening; otherwise the animation is put
        // straight at its end.
        if (reveal == rooms::Reveal::JustOpened) {
            rooms::playOneShot(*anim);
            rooms::play("island-bookcaseOpen");
        } else {
            rooms::showEnd(*anim);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "bookcase" || prop.getID() == "catBed") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "bookcase") {
            rooms::releaseFocus(*stage);
            // Once unlocked, the bookcase is a passage, and this prop no longer leads to the
            // shelves.
            kivo->theatre->changeStage(set("bookcaseUnlocked", kCorridor)
                                           ? "world-island-house-corridor-stairs"
                                           : "world-island-house-corridor-bookcase");
        } else if (prop.getID() == "catBed") {
            rooms::releaseFocus(*stage);
            if (set("fishEaten", kBowls))
                kivo->theatre->changeStage("world-island-house-corridor-cat");
            else
                kivo->messages->show(
                    "|It's just an empty cat bed. The cat is probably asleep on a keyboard somewhere.|");
        }
    }

  private:
    bool set(const char* flag, const char* ns) const { return rooms::isSet(stage->getFlag(flag, ns)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Corridor, "game.stages.world.island.house.corridor.stage")
