/*
 * Bars the way until a key is put in and then pressed. Using weirdKey shows the keyInserted prop
 * and saves a flag of the same name, so the key is still in place on a later build. Releasing that
 * prop moves on to the stage without lasers, while releasing the door itself gives a red flash, a
 * cry and a message, whether or not the key is in.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The door at the foot of the stairs: its lasers burn until the key from the first city is turned.
class LaserDoor : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-corridor-stairs"));
        if (!rooms::isSet(stage->getFlag("keyInserted"))) stage->hideProp("keyInserted");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "weirdKey") return false;
        stage->showProp("keyInserted");
        rooms::play("generic-keyInsert");
        stage->setFlag("keyInserted", true);
        return rooms::useUp(item);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "door" || prop.getID() == "keyInserted") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "door") {
            rooms::releaseFocus(*stage);
            kivo->messages->show("|Ouch, stupid laser!|");
            stage->flash(nullptr, 500, Json::array({1, 0, 0, 0.25}));
            rooms::playVariant("will-will_ow", 8);
            rooms::play("island-laser");
        } else if (prop.getID() == "keyInserted") {
            rooms::releaseFocus(*stage);
            // Saved before the stage changes, while this stage is still the one at hand.
            stage->setFlag("lasersOff", true);
            rooms::play("island-laserDeactivate");
            kivo->theatre->changeStage("world-island-house-corridor-laserDoor-lasersOff");
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LaserDoor, "game.stages.world.island.house.corridor.laserDoor.stage")
