/*
 * Shows the alley by two flags: whether the bin's light is on and whether the barrel is out. There
 * are two fire animations, one for each lighting; while the fire burns, onUpdate keeps the fitting
 * one visible, or both faint when particles are enabled. Releasing the fire hurts while it burns
 * and opens the close-up once it is out. The filled cup puts it out through barrel::putOut, whose
 * flag the close-up also reads.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/alley/fire_out.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// Either animation may receive the release or the cup instead of "fire", so all three ids are
// treated alike.
bool isFireProp(const std::string& id) {
    return id == "fire" || id == "fireAnimation" || id == "fireAnimationLightOn";
}

// The alley beside the building: the bin under its light, the burning barrel, the fire escape.
class Alley : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kStreet));
        _lit = rooms::isSet(stage->getFlag("lightOn", kBinLeft));
        if (_lit) {
            stage->hideProp("binDark");
            // Faded rather than hidden, and resumed below while the fire burns; onUpdate keeps the
            // unfitting one faint.
            fade(stage->getProp("fireAnimation"));
        } else {
            stage->hideProp("lightOn");
            stage->hideProp("lightOnFire");
            stage->hideProp("umbrella");
            fade(stage->getProp("fireAnimationLightOn"));
        }
        stage->setFlag("lightJustOn", false, kBinLeft);
        if (auto* glow = dynamic_cast<States*>(stage->getProp("lightOnFire"))) glow->setState("high");
        if (barrel::fireOut(*stage)) {
            outVisuals();
        } else {
            for (const char* id : {"fireAnimation", "fireAnimationLightOn"})
                if (auto* animation = dynamic_cast<Animation*>(stage->getProp(id))) animation->resume();
        }
    }

    void onUpdate(double) override {
        Prop* fire = stage->getProp("fire");
        // Once the fire is out this block must stay off, or the alphas set here would undo the
        // fade from outVisuals.
        if (!barrel::fireOut(*stage)) {
            const bool particles = rooms::isSet(Pockle.Settings.get("graphicsParticlesEnabled"));
            for (const char* id : {"fireAnimation", "fireAnimationLightOn"})
                if (Prop* animation = stage->getProp(id)) {
                    animation->toFront();
                    rooms::setAlpha(*animation, particles ? 0.01 : 1);
                }
            // Runs after the loop to override it: with the light on and particles off, both
            // animations get 1, then "fireAnimation" drops to 0.01.
            if (Prop* unlit = stage->getProp(_lit ? "fireAnimation" : "fireAnimationLightOn"))
                rooms::setAlpha(*unlit, 0.01);
        }
        // Comes last, so that "fire" ends up in front of the animations raised above.
        if (fire) fire->toFront();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "fire" || prop.getID() == "fireEscape") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (isFireProp(id)) {
            rooms::releaseFocus(*stage);
            if (barrel::fireOut(*stage)) {
                kivo->theatre->changeStage(kFire);
                return;
            }
            kivo->messages->show("|Ow! That's hot.|");
            stage->flash(nullptr, 500, Json{1, 0, 0, 0.25});
            rooms::playVariant("will-will_ow", 8);
        } else if (id == "fireEscape") {
            rooms::releaseFocus(*stage);
            kivo->messages->show(barrel::fireOut(*stage)
                                     ? "|The ladder's out of reach, and there's nothing to escape from now.|"
                                     : "|The ladder's out of reach. Not that I need a fire escape... yet.|");
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "filledCup" || !isFireProp(prop.getID())) return false;
        barrel::putOut(*stage);
        outVisuals();
        return true;
    }

  private:
    static void fade(Prop* animation) {
        // Takes null too: the casts in barrel::stop then give null, and the alpha is skipped.
        barrel::stop(animation);
        if (animation) rooms::setAlpha(*animation, 0.01);
    }

    // The barrel burnt out: nothing moves, and the fire has no remark of its own any more.
    void outVisuals() {
        barrel::stopAll(*stage, "fire");
        barrel::stopAll(*stage, "flame");
        fade(stage->getProp("fireAnimation"));
        fade(stage->getProp("fireAnimationLightOn"));
        if (Prop* fire = stage->getProp("fire")) fire->setDescription(nullptr);
    }

    // Taken from the bin's flag in onBuild, so a new value shows only when the stage is built
    // again.
    bool _lit = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Alley, "game.stages.city1.apartment.street.alley.stage")
