/*
 * Handles the keys being used on the plane. With the doors shut it only shows a message and keeps
 * the keys; with them open it marks the plane as moved, changes the picture, uses up the keys and
 * goes outside half a second later.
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

// The plane close up: the keys take it out too, without the floor's engine and fade.
class FloorPlane : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-hangar-hangar")); }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "keys" || prop.getID() != "plane") return false;
        if (!rooms::isSet(stage->getFlag("doorsOpen", "city2-hangar-outside"))) {
            kivo->messages->show("|I'll need to get the hangar doors open before I can get this plane out.|");
            return true;
        }
        // Stored under the floor's name, not this stage's, because the floor reads it when built
        // to show the plane gone and offer the map.
        stage->setFlag("planeMoved", true, "city2-hangar-hangar");
        stage->showProp("noPlane");
        stage->showProp("map");
        rooms::useUp(item);
        stage->performWithDelay(500, [](const Json&) { kivo->theatre->changeStage("city2-hangar-outside"); });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorPlane, "game.stages.city2.hangar.hangar.plane.stage")
