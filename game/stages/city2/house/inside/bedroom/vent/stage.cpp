/*
 * Lets the loaded gun burst two balloons in a fixed order and keeps the outcome in stage flags, so
 * a rebuilt room hides what was shot. The back balloon also waits for ringPlaced, a flag read from
 * the utility stage. Each accepted shot goes through shootBaloon, which trades the loaded gun for
 * the plain one, so the next shot needs a loaded gun again.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kUtility = "city2-house-inside-utility";

// Two balloons over the shaft down to the utility room, each holding an egg; the loaded gun
// bursts them, front one first.
class BalloonVent : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom"));
        const bool front = shot("front"), back = shot("back");
        if (front) stage->hideProp("frontBalloon");
        if (back) stage->hideProp("backBalloon");
        // Before the first shot the balloons keep their own descriptions; afterwards the hint
        // depends on the ring.
        if (!front && !back) return;
        const Json description = ringPlaced()
                                     ? "|This one shouldn't break this time.|"
                                     : "|I think I need to put something at the bottom to cushion this one.|";
        for (const char* id : {"frontBalloon", "backBalloon"})
            if (Prop* balloon = stage->getProp(id)) balloon->setDescription(description);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "loadedGun") return false;
        if (!shot("front")) {
            shootBaloon("front");
            return true;
        }
        // With the front one gone and no ring, the use is refused and the gun stays loaded.
        if (!shot("back") && ringPlaced()) {
            shootBaloon("back");
            return true;
        }
        return false;
    }

  private:
    bool shot(const std::string& side) const { return rooms::isSet(stage->getFlag(side + "BalloonShot")); }
    bool ringPlaced() const { return rooms::isSet(stage->getFlag("ringPlaced", kUtility)); }

    void shootBaloon(const std::string& side) {
        stage->setFlag(side + "BalloonShot", true);
        stage->hideProp(side + "Balloon");
        rooms::play("house-gunFire");
        kivo->inventory->dropItem("loadedGun");
        kivo->inventory->pickupItem("gun", true);
        rooms::play("house-balloonPop");
        // The ring decides how the egg lands: a flag for the utility stage, or a delayed clang.
        if (ringPlaced())
            stage->setFlag("eggShotSafely", true, kUtility);
        else
            stage->performWithDelay(500, [](const Json&) { rooms::play("house-metalHit"); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BalloonVent, "game.stages.city2.house.inside.bedroom.vent.stage")
