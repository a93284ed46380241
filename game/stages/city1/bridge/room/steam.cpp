/*
 * Gives the steam its texts, reacts to a touch with a flash and a cry, and removes the steam once
 * the room's steamOff flag is set. A flag on the prop remembers the first touch, so later visits
 * start with the wiser texts. The flag for the steam is read only in onBuild(), so a change to it
 * shows at the next build.
 */
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/emitter.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

// The starting room's steam: it burns on the first touch, and after that the player knows it.
class Steam : public PropScript {
  public:
    void onBuild() override {
        if (rooms::isSet(prop->getFlag("touched"))) {
            knownTexts(*prop);
        } else {
            prop->setVerb("touch");
            prop->setName("|steam|");
            prop->setDescription("|Ouch! Stupid steam.|");
        }
        if (rooms::isSet(stage->getFlag("steamOff", "city1-bridge-room"))) {
            _stopped = true;
            // The script works on either kind of prop, and the cast that fits decides which one is
            // stopped.
            if (auto* anim = dynamic_cast<Animation*>(prop)) anim->stop();
            if (auto* emitter = dynamic_cast<Emitter*>(prop)) emitter->stop();
            prop->disable();
            prop->hide();
        }
    }

    void onRelease(const Json&) override {
        if (_stopped) return;
        stage->flash(nullptr, 500, Json{1, 0, 0, 0.25});
        rooms::playVariant("will-will_ow", 8);
        prop->setFlag("touched", true);
        const auto self = prop->weak();
        // The old texts stay for 50 ms, so anything that reads them for this same release still
        // finds the first-touch line. The weak reference covers a prop that is gone by then.
        stage->performWithDelay(50, [self](const Json&) {
            if (Prop* p = self.get()) knownTexts(*p);
        });
    }

  private:
    static void knownTexts(Prop& steam) {
        steam.setVerb("lookAt");
        steam.setName("|hot steam|");
        steam.setDescription(
            Json{"|I probably should have looked at it first.|", "|That's clearly hot steam.|"});
    }

    bool _stopped = false;
};

}  // namespace

KIVO_PROP_SCRIPT(Steam, "game.stages.city1.bridge.room.steam")
