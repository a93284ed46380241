#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kPlatform = "world-temple-outside-platform";

// The third walkway: the cut vine is tied here to swing over to the platform; the dots of the
// gadget blink beside the cabin.
class Walkway3 : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway2"));
        if (!rooms::isSet(stage->getFlag("vinePlaced", kPlatform))) stage->hideProp("vine");
        stage->hideProp("greenLight");
        dots(Pockle.Random.inRange(0, 1) == 1);
    }

    // Tied whatever it is used on.
    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (itemId != "vine") return false;
        rooms::play("temple-vineKnot");
        rooms::useUp("vine");
        stage->setFlag("vinePlaced", true, kPlatform);
        stage->showProp("vine");
        return true;
    }

  private:
    void dots(bool on) {
        if (on) {
            stage->showProp("dots");
            if (kivo->audio) kivo->audio->play(rooms::sounds::beep, Json{{"volume", 0.05}});
        } else {
            stage->hideProp("dots");
        }
        stage->performWithDelay(500, [this, on](const Json&) { dots(!on); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Walkway3, "game.stages.world.temple.outside.walkway3.stage")
