/*
 * Lets the weight be lifted off the pillar and something heavy be put back, with the door
 * following. The state is the flag itemOnPillar, kept under room two's name and shared with that
 * room through showOnPillar. Releasing the weight gives it to the player and sets "none"; using an
 * item is accepted only from "none" and sets "weight" or "sandBag". The door animation stands for
 * the shut door: it plays when the weight is lifted and is hidden when the pillar is loaded again.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/endRoom/room2/pillar.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using pillar::kRoom;

// The weighted pillar: lifting the weight grinds the door shut; anything heavy put back opens it.
class TempleRoom2Pillar : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string(kRoom));
        // Null when the prop is missing or isn't an animation; the pillar then works without a
        // door, as each later use checks for it.
        _door = dynamic_cast<Animation*>(stage->getProp("doorAnim"));
        if (_door) {
            rooms::oneShot(*_door, [] {
                if (kivo->audio) kivo->audio->stop("temple-indieDoor");
                rooms::play("temple-stoneHit");
            });
            _door->hide();
        }
        if (pillar::showOnPillar(*stage) == "none" && _door) {
            // An empty pillar means the door has shut before, so its end is shown without playing
            // the closing again.
            _door->show();
            rooms::showEnd(*_door);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "weight") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "weight") return;
        rooms::releaseFocus(*stage);
        // The flag decides, not the picture, so a second release can't hand out another weight.
        if (!stage->isFlag("itemOnPillar", "weight", kRoom)) return;
        const Json placed = stage->getFlag("weightOnPillar", kRoom);
        // The flag names the weight the player last put here; unset, it is the pillar's own,
        // weight3. After an item with the id weight1 is placed, lifting gives weight1 back.
        kivo->inventory->pickupItem(placed.is_string() ? placed.get<std::string>() : "weight3");
        stage->setFlag("weightOnPillar", nullptr, kRoom);
        stage->hideProp("weight");
        if (_door) {
            _door->show();
            rooms::playOneShot(*_door);
        }
        rooms::play("temple-indieDoor");
        stage->setFlag("itemOnPillar", "none", kRoom);
    }

    // Taken wherever it is used in the close-up, only while the pillar is empty.
    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (!stage->isFlag("itemOnPillar", "none", kRoom)) return false;
        if (itemId == "emptySack") {
            // Counts as handled, yet the sack is kept and the pillar stays empty.
            kivo->messages->show("|Nice idea but it's too light|");
            return true;
        }
        if (itemId == "fullSack") {
            stage->showProp("sandBag");
            stage->setFlag("itemOnPillar", "sandBag", kRoom);
            rooms::play("temple-sackPlace");
        } else if (itemId.find("weight") != std::string::npos) {
            // Reached by every id that contains "weight". The picture is the same for all of them,
            // so the exact id is stored for the next lift.
            stage->showProp("weight");
            stage->setFlag("itemOnPillar", "weight", kRoom);
            stage->setFlag("weightOnPillar", itemId, kRoom);
        } else {
            return false;
        }
        openDoor();
        rooms::useUp(itemId);
        rooms::play("temple-indieDoor");
        // The grinding is cut off here because no animation runs on opening; when the door shuts,
        // the end of its animation stops the sound.
        stage->performWithDelay(250, [](const Json&) {
            rooms::playVariant("house-clink", 10);
            if (kivo->audio) kivo->audio->stop("temple-indieDoor");
        });
        return true;
    }

  private:
    // Loaded again, the door stands open at once.
    void openDoor() {
        if (!_door) return;
        // Put back on frame 1 and paused before it is hidden: the shut door vanishes at once, with
        // no closing played in reverse.
        _door->setFrame(1, true);
        _door->pause();
        _door->hide();
    }

    Animation* _door = nullptr;
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleRoom2Pillar, "game.stages.world.temple.endRoom.room2.puzzle.stage")
