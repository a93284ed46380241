#include <string>

#include "engine/runtime/transitions.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/alley/fire_out.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

// The glow over the burning barrel flickers from one random brightness to the next until the
// fire is out. Its transitions are the stage's, so the flicker ends with the stage.
class BarrelGlow : public PropScript {
  public:
    explicit BarrelGlow(bool needsParticles = false) : _needsParticles(needsParticles) {}

    void onBuild() override {
        flicker();
        onUpdate(0);
    }

    void onUpdate(double) override {
        if (!stage || !prop) return;
        if (barrel::fireOut(*stage) ||
            (_needsParticles && !rooms::isSet(Pockle.Settings.get("graphicsParticlesEnabled"))))
            prop->hide();
    }

  private:
    void flicker() {
        if (!stage || !prop || !prop->getVisual() || barrel::fireOut(*stage)) return;
        engine::TransitionParams params;
        params.time = Pockle.Random.inRange(10, 200);
        params.values = {{"alpha", Pockle.Random.inRange(10, 70) / 100.0}};
        // One name a glow, cancelled as each step ends, so the stage keeps one entry for it.
        const std::string name = "barrelGlow-" + prop->getUUID();
        params.onComplete = [this, name] {
            stage->cancelTransition(name);
            flicker();
        };
        stage->newTransition(prop->getVisual(), params, "to", name);
    }

    bool _needsParticles;
};

// In the alley the glow belongs to the particle flames.
class AlleyBarrelGlow : public BarrelGlow {
  public:
    AlleyBarrelGlow() : BarrelGlow(true) {}
};

}  // namespace

KIVO_PROP_SCRIPT(AlleyBarrelGlow, "game.stages.city1.apartment.street.alley.barrelGlow")
KIVO_PROP_SCRIPT(BarrelGlow, "game.stages.city1.apartment.street.alley.fire.barrelGlow")
