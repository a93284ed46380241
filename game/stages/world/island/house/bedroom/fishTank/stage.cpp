/*
 * Sends a fish across the tank one way, then the other, with a random pause between crossings,
 * until the player uses the sieve. The two animations hand over to each other: when one ends, its
 * listener stops it and schedules the other through later(). The catch is read from the inventory
 * by caught(), so a room built after it starts no crossing.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The fish tank: the fish crosses left and right with pauses between, until the sieve catches it.
class FishTank : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-bedroom"));
        _left = dynamic_cast<Animation*>(stage->getProp("fishSwimmingLeft"));
        _right = dynamic_cast<Animation*>(stage->getProp("fishSwimmingRight"));
        stopLeftFish();
        stopRightFish();
        if (_left)
            _left->setListener([this](const Json& notice, Animation&) {
                if (notice.value("phase", "") != "ended") return;
                stopLeftFish();
                later(_right);
            });
        if (_right)
            _right->setListener([this](const Json& notice, Animation&) {
                if (notice.value("phase", "") != "ended") return;
                stopRightFish();
                later(_left);
            });
        if (caught()) return;
        // A draw of 51 or more starts with the fish swimming left, 50 or less with the one
        // swimming right; from then on the listeners alternate them.
        later(Pockle.Random.inRange(1, 100) > 50 ? _left : _right);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (item != "sieve" || (id != "tank" && id != "fishSwimmingLeft" && id != "fishSwimmingRight"))
            return false;
        // Both are stopped because either may be crossing. A crossing still waiting in later() is
        // dropped when its delay ends, since the fish then counts as picked up.
        stopLeftFish();
        stopRightFish();
        kivo->inventory->dropItem("sieve");
        kivo->inventory->pickupItem("fish");
        return true;
    }

    void stopLeftFish() { stop(_left); }
    void stopRightFish() { stop(_right); }

  private:
    static bool caught() { return kivo->inventory && kivo->inventory->hasItemBeenPickedUp("fish"); }
    static void stop(Animation* fish) {
        if (!fish) return;
        fish->hide();
        fish->pause();
        fish->setFrame(1, true);
    }
    // The next crossing after a pause; none once the fish is caught.
    void later(Animation* fish) {
        stage->performWithDelay(static_cast<double>(Pockle.Random.inRange(500, 5000)), [fish](const Json&) {
            // Checked when the pause ends and not when it is scheduled, as the fish may be caught
            // in between.
            if (!fish || caught()) return;
            fish->setFrame(1, true);
            fish->resume();
            fish->show();
        });
    }

    Animation* _left = nullptr;
    Animation* _right = nullptr;
};

}  // namespace

KIVO_ROOM_SCRIPT(FishTank, "game.stages.world.island.house.bedroom.fishTank.stage")
