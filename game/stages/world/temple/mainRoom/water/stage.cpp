/*
 * Shows the underwater view through a frame image and handles the stone wheel and the hatch. The
 * frame is created in onBuild, moved to the front in onPostBuild and removed in onDestroy; front
 * stays null if the image can't be loaded, and the later steps check for that. Releasing the wheel
 * puts it in the inventory. Releasing the hatch leads to its puzzle until that stage's hatchOpen
 * flag is set, and to a lobby stage afterwards.
 */
#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace d = engine::display;

namespace {

// Under the main room's water: the stone wheel and the hatch down to the lobby, seen through a
// diver's frame.
class Water : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mainRoom"));
        if (kivo->inventory->hasItemBeenPickedUp("stoneWheel")) hideWheel();
        const std::string folder = stage->getPath();
        // The slash depends on the path: "a/b" gives "a/b/front.png", and an empty path gives
        // plain "front.png".
        front = d::Image::fromFile(folder + (folder.empty() ? "" : "/") + "front.png", 700, 360);
        if (!front) return;
        const auto& screen = d::Display::current();
        // The frame is inserted into the stage's own visual, so the screen centre has to be
        // converted to layer coordinates first.
        const auto centre = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY());
        front->x = centre.x;
        front->y = centre.y;
        stage->getVisual()->insert(front);
    }

    // The frame belongs to the room: above its props once they are sorted, but under the HUD,
    // captions, popups and menus.
    void onPostBuild() override {
        if (front) stage->getVisual()->moveToFront(front.get());
    }

    void onDestroy() override {
        if (front) front->removeSelf();
        front = nullptr;
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "wheel" || prop.getID() == "hatch") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id != "wheel" && id != "hatch") return;
        rooms::releaseFocus(*stage);
        if (id == "wheel") {
            kivo->inventory->pickupItem("stoneWheel");
            hideWheel();
        } else if (!rooms::isSet(stage->getFlag("hatchOpen", "world-temple-mainRoom-water-hatch"))) {
            kivo->theatre->changeStage("world-temple-mainRoom-water-hatch");
        } else if (kivo->theatre->hasStageBeenVisited("world-temple-mindLobby-lightsOn")) {
            // After one visit to the lit lobby the hatch leads straight there and no longer to the
            // dark one.
            kivo->theatre->changeStage("world-temple-mindLobby-lightsOn");
        } else {
            kivo->theatre->changeStage("world-temple-mindLobby");
        }
    }

    std::shared_ptr<d::Image> front;

  private:
    // Both props must go together, or one of them would still be in view after the pickup.
    void hideWheel() {
        stage->hideProp("wheel");
        stage->hideProp("backWithWheel");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Water, "game.stages.world.temple.mainRoom.water.stage")
