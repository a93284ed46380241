#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace {

// The fed cat asleep in its bed, beside the key; it meows when pressed, one meow at a time.
class Cat : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-corridor"));
        if (auto* breathing = dynamic_cast<Animation*>(stage->getProp("breathing"))) {
            breathing->setSequence("default");
            breathing->resume();
        }
        rooms::itemProp(*stage, "key", "islandKey",
                        rooms::isSet(stage->getFlag("fishEaten", "world-island-house-corridor-bowls")));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "breathing" || *playingCatSound || !kivo->audio) return;
        *playingCatSound = true;
        pockle::AudioPlayOptions options;
        // The flag outlives the stage: a meow that ends after the player left finds it still there.
        options.onComplete = [flag = playingCatSound](const auto&) { *flag = false; };
        const std::string name = "island-meow" + std::to_string(Pockle.Random.inRange(1, 7));
        if (!kivo->audio->play(name, options)) *playingCatSound = false;
    }

    std::shared_ptr<bool> playingCatSound = std::make_shared<bool>(false);
};

}  // namespace

KIVO_ROOM_SCRIPT(Cat, "game.stages.world.island.house.corridor.cat.stage")
